/*
 * Reports a collection run on the terminal. GBK log pieces arrive through LogAppended or
 * LogReplaced and are buffered until a CRLF completes a line. Complete lines are converted to
 * UTF-8 with each CRLF turned into LF and written to the output stream. After each event a
 * one-line progress display is redrawn on the progress stream, and it is erased before log lines
 * or a notice are written so the two never mix. Saved and failed counts come from how each piece
 * begins, and quiet mode silences both log lines and progress.
 */
#include "run/run_report.h"

#include <utility>

#include "run/wordings.h"
#include "text/gbk_codec.h"

namespace {

constexpr std::string_view kLineBreak = "\r\n";
// Moves to the start of the terminal line and erases it.
constexpr std::string_view kEraseLine = "\r\x1b[K";

// Pads only values below 10, so 5 gives "05" and 42 stays "42".
std::string TwoDigits(std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  // Flushing after every write makes the output and progress streams appear in call order.
  std::fflush(stream);
}

}  // namespace

std::string LogTextForTerminal(std::string_view gbk) {
  const std::string utf8 = GbkToUtf8(gbk);
  std::string lines;
  lines.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Dropping the CR of each CRLF leaves a lone LF, so "a\r\nb" becomes "a\nb"; a CR without a
    // following LF is kept.
    if (utf8.compare(i, kLineBreak.size(), kLineBreak) == 0) continue;  // the LF that follows stays
    lines += utf8[i];
  }
  return lines;
}

std::string ElapsedText(std::int64_t elapsedMs) {
  // For 3723500 ms: 3723 s, 1 hour, 62 % 60 = 2 minutes, 3 seconds, giving "1:02:03"; 65000 ms
  // gives "1:05", with minutes unpadded when there are no hours.
  const std::int64_t seconds = elapsedMs / 1000;
  const std::int64_t hours = seconds / 3600;
  const std::int64_t minutes = seconds / 60 % 60;
  if (hours > 0) return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds % 60);
  return std::to_string(minutes) + ":" + TwoDigits(seconds % 60);
}

std::string ProgressLineText(const RunFigures& figures) {
  const std::string page = figures.page == 0 ? "正在开始" : "正在第" + std::to_string(figures.page) + "页";
  return page + "（目标第" + figures.targetPage + "页）  已保存 " + std::to_string(figures.saved) + " 篇  失败 " +
         std::to_string(figures.failed) + " 篇  用时 " + ElapsedText(figures.elapsedMs);
}

RunReport::RunReport(std::FILE* out, std::FILE* progress, bool quiet, std::string targetPage)
    : out_(out), progress_(quiet ? nullptr : progress), quiet_(quiet) {
  figures_.targetPage = std::move(targetPage);
  clock_.start();
}

void RunReport::LogReplaced(std::string_view gbk) {
  // Only the unfinished partial line is discarded; lines already printed stay on the terminal.
  lineUnderWay_.clear();
  LogAppended(gbk);
}

void RunReport::LogAppended(std::string_view gbk) {
  // A piece is judged whole: it is saved when it starts with the saved wording, and failed when it
  // starts with the save-failed wording or equals the collect-failed wording exactly.
  if (gbk.starts_with(WordingGbk(Wording::savedOpen))) {
    ++figures_.saved;
  } else if (gbk.starts_with(WordingGbk(Wording::saveFailedOpen)) || gbk == WordingGbk(Wording::collectFailed)) {
    ++figures_.failed;
  }
  lineUnderWay_ += gbk;
  // Only text up to the last CRLF is printed. "a\r\nb" prints "a\n" and keeps "b" until a later
  // piece or Finish completes it.
  const std::size_t lastBreak = lineUnderWay_.rfind(kLineBreak);
  if (lastBreak != std::string::npos) {
    const std::size_t end = lastBreak + kLineBreak.size();
    PrintLines(LogTextForTerminal(std::string_view(lineUnderWay_).substr(0, end)));
    lineUnderWay_.erase(0, end);
  }
  DrawProgress();
}

void RunReport::PageStarted(std::int32_t page) {
  figures_.page = page;
  DrawProgress();
}

void RunReport::Tick() { DrawProgress(); }

void RunReport::Finish(bool stopped) {
  // A leftover partial line gets its own newline so the summary starts on a fresh line.
  if (!lineUnderWay_.empty()) PrintLines(LogTextForTerminal(lineUnderWay_) + "\n");
  lineUnderWay_.clear();
  ClearProgress();
  figures_.elapsedMs = clock_.elapsed();
  const std::string summary = std::string(stopped ? "【已停止】" : "【结束】") + " 已保存 " +
                              std::to_string(figures_.saved) + " 篇，失败 " + std::to_string(figures_.failed) +
                              " 篇，用时 " + ElapsedText(figures_.elapsedMs) + "\n";
  Write(out_, summary);
}

// Notices go to stderr even in quiet mode, with the progress line erased before and redrawn after.
void RunReport::Notice(std::string_view utf8) {
  ClearProgress();
  Write(stderr, std::string(utf8) + "\n");
  DrawProgress();
}

void RunReport::PrintLines(std::string_view lines) {
  if (quiet_) return;
  ClearProgress();
  Write(out_, lines);
}

void RunReport::ClearProgress() {
  if (progress_ != nullptr) Write(progress_, kEraseLine);
}

void RunReport::DrawProgress() {
  if (progress_ == nullptr) return;
  figures_.elapsedMs = clock_.elapsed();
  // Erasing first overwrites the previous progress line in place; no newline is written, so later
  // draws reuse that line.
  Write(progress_, std::string(kEraseLine) + ProgressLineText(figures_));
}

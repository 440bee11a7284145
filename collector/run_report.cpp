/*
 * Turns the run's events into terminal output. Each On handler either updates the counts in
 * figures_ or hands a GBK piece of the log to AddToLog. AddToLog keeps the piece in lineUnderWay_
 * until a CR LF completes one or more lines, converts those with LogTextForTerminal and prints
 * them through PrintLines. Every print first erases the progress line, and DrawProgress redraws it
 * afterwards, so the progress line stays the last thing on the terminal. Finish prints any
 * unfinished line and then the summary, which goes to standard error once out_ has refused a
 * write.
 */
#include "collector/run_report.h"

#include <utility>

#include "collector/terminal_text.h"
#include "run/window_run_log.h"
#include "run/wordings.h"
#include "text/gbk_codec.h"

namespace {

constexpr std::string_view kLineBreak = "\r\n";
// Moves to the start of the terminal line and erases it.
constexpr std::string_view kEraseLine = "\r\x1b[K";

// Pads values below 10 with a zero: 7 gives "07", 42 gives "42". It is only given minutes and
// seconds, which are below 60.
std::string TwoDigits(std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// False when the stream refused the text (a reader that left: EPIPE).
bool Write(std::FILE* stream, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  // The flush is evaluated first, so it runs even after a short fwrite; a failure of either makes
  // the result false.
  return std::fflush(stream) == 0 && written;
}

}  // namespace

std::string LogTextForTerminal(std::string_view gbk) {
  const std::string utf8 = GbkToUtf8(gbk);
  std::string lines;
  lines.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Only the CR of a CR LF pair is dropped, and the LF is copied on the next pass: "a\r\nb"
    // becomes "a\nb". A CR with no LF after it is kept and left to EscapeControls.
    if (utf8.compare(i, kLineBreak.size(), kLineBreak) == 0) continue;  // the LF that follows stays
    lines += utf8[i];
  }
  return EscapeControls(lines);
}

// Milliseconds are truncated. 7000 gives "0:07"; 3723000 gives 3723 seconds, 1 hour and 62 % 60 =
// 2 minutes, so "1:02:03". Minutes are padded only when hours are shown.
std::string ElapsedText(std::int64_t elapsedMs) {
  const std::int64_t seconds = elapsedMs / 1000;
  const std::int64_t hours = seconds / 3600;
  const std::int64_t minutes = seconds / 60 % 60;
  if (hours > 0) return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds % 60);
  return std::to_string(minutes) + ":" + TwoDigits(seconds % 60);
}

std::string ProgressLineText(const RunFigures& figures) {
  // Page 0 means no listing page has started yet, so the starting wording takes the place of a
  // page number.
  const std::string page = figures.page == 0 ? std::string(WordingUtf8(Wording::progressStarting))
                                             : WordingFilled(Wording::progressPage, {std::to_string(figures.page)});
  std::string line =
      page + WordingFilled(Wording::progressFigures, {figures.targetPage, std::to_string(figures.saved),
                                                      std::to_string(figures.failed), ElapsedText(figures.elapsedMs)});
  // The skipped part appears only once an article has been skipped.
  if (figures.skipped > 0) line += WordingFilled(Wording::progressSkipped, {std::to_string(figures.skipped)});
  return line;
}

RunReport::RunReport(std::FILE* out, std::FILE* progress, bool quiet, std::string targetPage)
    : out_(out), progress_(quiet ? nullptr : progress), quiet_(quiet) {
  figures_.targetPage = std::move(targetPage);
  // The clock starts at construction, so the elapsed time includes everything before RunStarted.
  clock_.start();
}

void RunReport::On(const RunStarted&) {
  lineUnderWay_.clear();
  DrawProgress();
}

void RunReport::On(const ListingPageStarted& event) {
  figures_.page = event.pageNumber;
  DrawProgress();
}

void RunReport::On(const ListingPageFailed& event) { AddToLog(LogLine(event)); }

void RunReport::On(const AddressSkipped& event) { AddToLog(LogLine(event)); }

void RunReport::On(const ArticleStarted& event) { AddToLog(LogLineStart(event)); }

void RunReport::On(const ArticleSaved& event) {
  ++figures_.saved;
  AddToLog(LogLineEnd(event));
}

void RunReport::On(const ArticleNotRecorded& event) {
  ++figures_.notRecorded;
  AddToLog(LogLine(event));
}

void RunReport::On(const ArticleFailed& event) {
  ++figures_.failed;
  AddToLog(LogLineEnd(event));
}

void RunReport::On(const RunEnded& event) {
  ended_ = event;
  // EarlyEndLines may be empty; in that case AddToLog is not called and the progress line is not
  // redrawn.
  if (const std::string lines = EarlyEndLines(event); !lines.empty()) AddToLog(lines);
}

void RunReport::On(const ArticleSkipped& event) {
  ++figures_.skipped;
  AddToLog(LogLineEnd(event));
}

void RunReport::On(const RunRefused& event) {
  refusal_ = event.refusal;
  // The refusal goes through Notice to standard error, not into the log, so it shows even in quiet
  // mode or after out_ has closed. Trailing LFs are removed because Notice adds its own.
  std::string message = LogTextForTerminal(LogLine(event));
  while (message.ends_with('\n')) message.pop_back();
  Notice(message);
}

void RunReport::On(const LeftTemporaryFilesRemoved& event) { AddToLog(LogLine(event)); }
void RunReport::On(const CrawlDelayAsked& event) { AddToLog(LogLine(event)); }

void RunReport::AddToLog(std::string_view gbk) {
  lineUnderWay_ += gbk;
  // Everything up to and including the last CR LF is printed and the rest is kept. The buffer
  // "a\r\nb\r\nc" prints "a\nb\n" and keeps "c".
  const std::size_t lastBreak = lineUnderWay_.rfind(kLineBreak);
  if (lastBreak != std::string::npos) {
    const std::size_t end = lastBreak + kLineBreak.size();
    PrintLines(LogTextForTerminal(std::string_view(lineUnderWay_).substr(0, end)));
    lineUnderWay_.erase(0, end);
  }
  // The progress line is redrawn after every piece, including one that completed no line.
  DrawProgress();
}

void RunReport::Tick() { DrawProgress(); }

void RunReport::Finish() {
  // The added "\n" ends the unfinished last line like the ones before it.
  if (!lineUnderWay_.empty()) PrintLines(LogTextForTerminal(lineUnderWay_) + "\n");
  lineUnderWay_.clear();
  // The progress line is erased so the summary starts on a clean line, and it is not drawn again.
  ClearProgress();
  figures_.elapsedMs = clock_.elapsed();
  const bool skipped = figures_.skipped > 0;
  // One of four wordings is chosen by stopped or not and skipped or not; the same four values fill
  // each of them.
  const Wording summary = Stopped() ? (skipped ? Wording::summaryStoppedSkipped : Wording::summaryStopped)
                                    : (skipped ? Wording::summaryFinishedSkipped : Wording::summaryFinished);
  std::string line = WordingFilled(summary, {std::to_string(figures_.saved), std::to_string(figures_.failed),
                                             ElapsedText(figures_.elapsedMs), std::to_string(figures_.skipped)});
  if (ended_.skippedForRobots > 0) {
    line += WordingFilled(Wording::robotsSkippedCount, {std::to_string(ended_.skippedForRobots)});
  }
  if (figures_.notRecorded > 0) {
    line += WordingFilled(Wording::summaryNotRecorded, {std::to_string(figures_.notRecorded)});
  }
  if (const std::string verdict = VerdictText(ended_); !verdict.empty()) {
    line += WordingFilled(Wording::summaryVerdict, {verdict});
  }
  line += "\n";
  // If out_ was already closed, or refuses this write, the summary goes to standard error instead.
  if (outClosed_ || !Write(out_, line)) Write(stderr, line);
}

void RunReport::Notice(std::string_view utf8) {
  ClearProgress();
  // Notice always writes to standard error, in quiet mode too.
  Write(stderr, std::string(utf8) + "\n");
  DrawProgress();
}

void RunReport::PrintLines(std::string_view lines) {
  // Once outClosed_ is set, later log lines are dropped without a word.
  if (quiet_ || outClosed_) return;
  ClearProgress();
  // outClosed_ is set before the notice, so the notice is printed once, for the first refused
  // write only.
  if (!Write(out_, lines)) {
    outClosed_ = true;
    Notice(WordingUtf8(Wording::collectorOutputClosed));
  }
}

void RunReport::ClearProgress() {
  if (progress_ != nullptr) Write(progress_, kEraseLine);
}

void RunReport::DrawProgress() {
  if (progress_ == nullptr) return;
  // The elapsed time is refreshed on every draw; this is what lets Tick advance the shown time.
  figures_.elapsedMs = clock_.elapsed();
  Write(progress_, std::string(kEraseLine) + ProgressLineText(figures_));
}

// What a run without a window tells its terminal: one consumer of the run's
// events. The run's log lines (as the window's log box shows them) go to
// standard output as UTF-8 lines with LF ends, one line once it is whole. A
// progress line (the page under way, the target, saved and failed articles,
// the elapsed time) is rewritten in place on a terminal. The summary comes
// last, also in quiet mode, which prints nothing else. When the log's stream
// refuses a write (its reader has left), the log stops with a notice and the
// summary goes to standard error; the run itself goes on. Control characters
// from pages are shown escaped (terminal_text.h). Used on one thread.
#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "run/run_events.h"

struct RunFigures {
  std::int32_t page = 0;   // the listing page under way; 0 before the first
  std::string targetPage;  // as typed
  std::int64_t saved = 0;
  std::int64_t failed = 0;       // not collected, or collected but not saved
  std::int64_t skipped = 0;      // saved by an earlier run, not fetched again
  std::int64_t notRecorded = 0;  // saved, but the state store could not record them
  std::int64_t elapsedMs = 0;
};

// "正在第3页（目标第10页）  已保存 12 篇  失败 1 篇  用时 0:07"
std::string ProgressLineText(const RunFigures& figures);
// The log box's text (GBK, CR LF line ends) for a terminal: UTF-8, LF line
// ends, every other control character escaped.
std::string LogTextForTerminal(std::string_view gbk);
// "0:07", "12:00", "1:02:03"
std::string ElapsedText(std::int64_t elapsedMs);

class RunReport final : public CollectionRunObserver {
 public:
  // `out` receives the log lines and the summary; `progress` (null for none)
  // the progress line. Quiet prints the summary only.
  RunReport(std::FILE* out, std::FILE* progress, bool quiet, std::string targetPage);

  // Each redraws the progress line; the article events print the lines they complete.
  void On(const RunStarted& event) override;
  void On(const ListingPageStarted& event) override;
  void On(const ListingPageFailed& event) override;
  void On(const AddressSkipped& event) override;
  void On(const ArticleStarted& event) override;
  void On(const ArticleSaved& event) override;
  void On(const ArticleNotRecorded& event) override;
  void On(const ArticleFailed& event) override;
  // Keeps how the run ended, and what it found, for the summary.
  void On(const RunEnded& event) override;
  void On(const ArticleSkipped& event) override;
  // Printed on standard error, as a message for the user; a refusal is kept.
  void On(const RunRefused& event) override;
  void On(const LeftTemporaryFilesRemoved& event) override;
  void On(const CrawlDelayAsked& event) override;

  // Rewrites the progress line with the current elapsed time.
  void Tick();
  // Prints a line under way, clears the progress line and prints the summary:
  // "【已停止】" when the run was stopped, "【结束】" otherwise, the counts,
  // the articles robots.txt disallowed and the saved articles the state store
  // could not record, if any, and why the run could collect nothing, if so.
  // Quiet or not, the summary says it all.
  void Finish();
  // A message for the user (UTF-8), printed on the progress stream's line or
  // on standard error, leaving the progress line intact.
  void Notice(std::string_view utf8);

  const RunFigures& Figures() const { return figures_; }
  bool Stopped() const { return ended_.ending == RunEnding::stopped; }
  // No listing page read, no article link found, or everything disallowed by robots.txt.
  bool CollectedNothing() const { return ended_.verdict != RunVerdict::linksFound; }
  // Why the run fetched nothing, if it was refused.
  const std::optional<RunRefusal>& Refusal() const { return refusal_; }

 private:
  // Adds a piece of the log (GBK) and prints the lines it completes.
  void AddToLog(std::string_view gbk);
  void PrintLines(std::string_view lines);  // UTF-8, LF ends
  void ClearProgress();
  void DrawProgress();

  std::FILE* out_;
  std::FILE* progress_;
  bool quiet_;
  bool outClosed_ = false;  // `out` refused a write: no more log lines, the summary to stderr
  RunFigures figures_;
  RunEnded ended_;
  std::optional<RunRefusal> refusal_;
  std::string lineUnderWay_;  // GBK
  QElapsedTimer clock_;
};

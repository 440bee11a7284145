// A run as the window shows it: one consumer of the run's events. The log box
// is cleared when the run starts, names the output folder, gets one line per
// article (its address when the article starts, how it ended once it has) and,
// once the run has finished, one summary line; the window caption
// counts the saved articles (and the skipped ones apart) and gets " 【结束】" when the run has finished,
// when the collect button reads "开始采集" again. After a stop it changes
// nothing more.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "run/run_events.h"
#include "run/window_operations.h"

// The pieces of an article's log line (GBK): the start, then the end with its
// CR LF. Whoever shows the run's log (the window, a terminal) builds it from these.
std::string LogLineStart(const ArticleStarted& event);
std::string LogLineEnd(const ArticleSaved& event);
std::string LogLineEnd(const ArticleFailed& event);
// The whole lines (GBK, CR LF) of a listing page that could not be read and
// of an address robots.txt disallows.
std::string LogLine(const ListingPageFailed& event);
std::string LogLine(const AddressSkipped& event);
// Why a finished run walked no further (GBK, CR LF): the listing page whose
// links were all saved already, or the limit of saved articles; "" otherwise.
std::string EarlyEndLines(const RunEnded& event);
// Why a finished run could collect nothing, with its reason (UTF-8): "" when
// it found article links to collect.
std::string VerdictText(const RunEnded& event);
// The window's last lines of a finished run (GBK, CR LF): why it walked no
// further, the verdict when it could collect nothing, then one summary line: saved, failed, skipped (and
// skipped for robots.txt) and the output folder.
std::string LogLines(const RunEnded& event, const std::filesystem::path& folder);
std::string LogLineEnd(const ArticleSkipped& event);
// The whole line (GBK, CR LF) after the saved line of an article the state
// store could not record.
std::string LogLine(const ArticleNotRecorded& event);
// A whole line (GBK, with its CR LF) for what happens before the articles.
std::string LogLine(const RunRefused& event);
std::string LogLine(const CrawlDelayAsked& event);
std::string LogLine(const LeftTemporaryFilesRemoved& event);

class WindowRunLog final : public CollectionRunObserver {
 public:
  explicit WindowRunLog(WindowOperations& window) : window_(window) {}

  void On(const RunStarted& event) override;
  void On(const ListingPageStarted& event) override;
  void On(const ListingPageFailed& event) override;
  void On(const AddressSkipped& event) override;
  void On(const ArticleStarted& event) override;
  void On(const ArticleSaved& event) override;
  void On(const ArticleNotRecorded& event) override;
  void On(const ArticleFailed& event) override;
  void On(const RunEnded& event) override;
  void On(const ArticleSkipped& event) override;
  void On(const RunRefused& event) override;
  void On(const CrawlDelayAsked& event) override;
  void On(const LeftTemporaryFilesRemoved& event) override;

 private:
  void ShowCount();

  WindowOperations& window_;
  std::filesystem::path folder_;  // where the run's files go, from RunStarted
  std::int64_t savedCount_ = 0;
  std::int64_t skippedCount_ = 0;
};

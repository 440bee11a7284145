// What a collection run reports as it goes, as typed values, and the observer
// that hears them. The window's log box and caption (WindowRunLog) and the
// collector's terminal report (RunReport) are consumers: each learns every
// outcome from these values, never from a text another consumer shows.
//
// A run reports, in this order: RunStarted; a RunRefused when it cannot use
// its output folder, or a LeftTemporaryFilesRemoved when a killed run had left
// some; for each listing page a ListingPageStarted, then a ListingPageFailed
// when the page could not be read, or for each of its articles an
// ArticleStarted followed by its ArticleSaved (and an ArticleNotRecorded when
// the state store could not record it), ArticleFailed or ArticleSkipped;
// an address robots.txt disallows gets an AddressSkipped instead (a listing
// page after its ListingPageStarted, an article in place of its
// ArticleStarted); a CrawlDelayAsked before the first pause after a request to
// a host whose robots.txt names one; finally one RunEnded, also after a stop
// or a refusal.
// Events are reported on the run's thread, one at a time; each is a plain value
// that may be copied to another thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "run/article_failure.h"
#include "run/article_pages.h"
#include "store/state_store.h"

// Texts are GBK, as on the pages and in the window; a character GBK lacks is
// "?" in them.
struct RunStarted {
  // The folder the articles go to; empty when the folder text was refused.
  std::filesystem::path outputFolder;
  friend bool operator==(const RunStarted&, const RunStarted&) = default;
};

struct ListingPageStarted {
  std::int32_t pageNumber = 0;
  friend bool operator==(const ListingPageStarted&, const ListingPageStarted&) = default;
};

// Before the article's page is fetched.
struct ArticleStarted {
  std::string address;  // as the listing page's links give it
  friend bool operator==(const ArticleStarted&, const ArticleStarted&) = default;
};

// The article is on disk, whole.
struct ArticleSaved {
  std::string address;  // as in its ArticleStarted
  std::string title;    // cut and cleaned
  std::filesystem::path file;
  int tries = 1;  // how many requests its page took; more than one after a transient failure
  // How many characters GBK lacks the title and the file hold as "?" (a GBK
  // file); 0 when the file holds every character (UTF-8).
  std::int64_t lostCharacters = 0;
  ArticlePages pages = {};  // how many pages were joined, and why reading stopped
  friend bool operator==(const ArticleSaved&, const ArticleSaved&) = default;
};

// The article's file is in place, but the output folder's state store could
// not record it: a later run that skips saved articles fetches it again.
struct ArticleNotRecorded {
  std::string address;  // as in its ArticleSaved
  std::filesystem::path file;
  std::string reason;  // the store's words for why
  friend bool operator==(const ArticleNotRecorded&, const ArticleNotRecorded&) = default;
};

// Nothing of the article was written.
struct ArticleFailed {
  std::string address;  // as in its ArticleStarted
  std::string title;    // cut and cleaned; empty when none was found
  ArticleFailure reason;
  friend bool operator==(const ArticleFailed&, const ArticleFailed&) = default;
};

// A listing page that brought no page, or one whose status is outside
// 200–299: none of its links are followed.
struct ListingPageFailed {
  std::int32_t pageNumber = 0;
  std::string address;
  ArticleFailure reason;  // kind fetchFailed
  friend bool operator==(const ListingPageFailed&, const ListingPageFailed&) = default;
};

// An address the host's robots.txt disallows for the run's user agent: it was
// not fetched.
struct AddressSkipped {
  std::string address;
  // Why the host's robots.txt could not be read, which disallows every
  // address; none when it was read and disallows this one.
  std::optional<ArticleFailure> robotsUnread;
  friend bool operator==(const AddressSkipped&, const AddressSkipped&) = default;
};

// The first time a host's robots.txt, which the run obeys, names a
// Crawl-delay: the pause it asks for after each request, and the pause the
// run makes (the longest pause setting, when it asks for more).
struct CrawlDelayAsked {
  std::string host;
  std::chrono::milliseconds asked{0};
  std::chrono::milliseconds applied{0};
  friend bool operator==(const CrawlDelayAsked&, const CrawlDelayAsked&) = default;
};

// Recorded as saved by an earlier run, with its file still in the folder: not
// fetched again (only when the run skips saved articles).
struct ArticleSkipped {
  std::string address;  // as in its ArticleStarted
  std::filesystem::path file;
  friend bool operator==(const ArticleSkipped&, const ArticleSkipped&) = default;
};

// Why a run fetched nothing at all.
enum class RunRefusal {
  parentFolderPart,  // the output folder text has a ".." part
  storeNotADatabase,
  storeInUse,
  storeNotWritable,
  storeNewerVersion,
  storeDamaged,
  storeForeign,
  storeSymbolicLink,
};

// The refusal of a run whose output folder's store has `problem`.
constexpr RunRefusal RefusalOf(StoreProblem problem) {
  switch (problem) {
    case StoreProblem::notADatabase:
      return RunRefusal::storeNotADatabase;
    case StoreProblem::inUse:
      return RunRefusal::storeInUse;
    case StoreProblem::newerVersion:
      return RunRefusal::storeNewerVersion;
    case StoreProblem::damaged:
      return RunRefusal::storeDamaged;
    case StoreProblem::foreign:
      return RunRefusal::storeForeign;
    case StoreProblem::symbolicLink:
      return RunRefusal::storeSymbolicLink;
    case StoreProblem::none:
    case StoreProblem::notWritable:
    case StoreProblem::missing:
      break;
  }
  return RunRefusal::storeNotWritable;
}

struct RunRefused {
  RunRefusal refusal = RunRefusal::storeNotWritable;
  std::filesystem::path where;  // the output folder, or the store
  friend bool operator==(const RunRefused&, const RunRefused&) = default;
};

// Temporary files of a killed run, removed before anything was fetched.
struct LeftTemporaryFilesRemoved {
  int count = 0;
  friend bool operator==(const LeftTemporaryFilesRemoved&, const LeftTemporaryFilesRemoved&) = default;
};

enum class RunEnding {
  finished,  // every listing page of the range was processed
  stopped,   // the stop flag ended the run at a checkpoint
  refused,   // nothing was fetched (RunRefused)
};

// What a finished run found to collect; a stopped run is always linksFound.
// Every verdict but linksFound means nothing could be collected.
enum class RunVerdict {
  linksFound,                 // some listing page was read and held an article link robots.txt allows
  siteUnreachable,            // there were listing pages, none could be read, and no answer came for any
  everyListingPageFailed,     // there were listing pages, and none of them could be read
  noArticleLinkFound,         // no listing page read held an article link (or the range was empty)
  everythingRefusedByRobots,  // robots.txt disallowed every listing page not read or every article link found
  robotsTxtUnread,            // as everythingRefusedByRobots, because robots.txt could not be read
};

struct RunEnded {
  std::int64_t saved = 0;
  std::int64_t failed = 0;
  std::int64_t skipped = 0;
  std::int64_t skippedForRobots = 0;  // article addresses robots.txt disallows: not fetched
  RunEnding ending = RunEnding::finished;
  RunVerdict verdict = RunVerdict::linksFound;
  // Why the last listing page that could not be read failed (siteUnreachable,
  // everyListingPageFailed), or why robots.txt could not be read
  // (robotsTxtUnread); the default otherwise.
  ArticleFailure listingFailure;
  // The listing page whose article links were all saved already, after which
  // the run read no further listing page (stopAtSavedPage); 0 when none.
  std::int32_t allSavedPage = 0;
  bool limitReached = false;  // the run saved as many articles as it was limited to
  friend bool operator==(const RunEnded&, const RunEnded&) = default;
};

class CollectionRunObserver {
 public:
  virtual ~CollectionRunObserver() = default;

  virtual void On(const RunStarted& event) = 0;
  virtual void On(const ListingPageStarted& event) = 0;
  virtual void On(const ListingPageFailed& event) = 0;
  virtual void On(const AddressSkipped& event) = 0;
  virtual void On(const ArticleStarted& event) = 0;
  virtual void On(const ArticleSaved& event) = 0;
  virtual void On(const ArticleNotRecorded& event) = 0;
  virtual void On(const ArticleFailed& event) = 0;
  virtual void On(const RunEnded& event) = 0;
  virtual void On(const ArticleSkipped& event) = 0;
  virtual void On(const RunRefused& event) = 0;
  virtual void On(const LeftTemporaryFilesRemoved& event) = 0;
  virtual void On(const CrawlDelayAsked& event) = 0;
};

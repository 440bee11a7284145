// What a collection run reports as it goes, as typed values, and the observer
// that hears them. The window's log box and caption (WindowRunLog) and the
// collector's terminal report (RunReport) are consumers: each learns every
// outcome from these values, never from a text another consumer shows.
//
// A run reports, in this order: RunStarted; for each listing page a
// ListingPageStarted, then for each of its articles an ArticleStarted followed
// by its ArticleSaved or ArticleFailed; finally one RunEnded, also after a stop.
// Events are reported on the run's thread, one at a time; each is a plain value
// that may be copied to another thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "run/article_failure.h"
#include "run/article_pages.h"

// Texts are GBK, as on the pages and in the window.
struct RunStarted {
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
  std::string body;    // as written to the file: every page joined, after step ⑥
  ArticlePages pages;  // how many pages were joined, and why reading stopped
  friend bool operator==(const ArticleSaved&, const ArticleSaved&) = default;
};

// Nothing of the article was written.
struct ArticleFailed {
  std::string address;  // as in its ArticleStarted
  std::string title;    // cut and cleaned; empty when none was found
  ArticleFailure reason;
  friend bool operator==(const ArticleFailed&, const ArticleFailed&) = default;
};

enum class RunEnding {
  finished,  // every listing page of the range was processed
  stopped,   // the stop flag ended the run at a checkpoint
};

struct RunEnded {
  std::int64_t saved = 0;
  std::int64_t failed = 0;
  RunEnding ending = RunEnding::finished;
  friend bool operator==(const RunEnded&, const RunEnded&) = default;
};

class CollectionRunObserver {
 public:
  virtual ~CollectionRunObserver() = default;

  virtual void On(const RunStarted& event) = 0;
  virtual void On(const ListingPageStarted& event) = 0;
  virtual void On(const ArticleStarted& event) = 0;
  virtual void On(const ArticleSaved& event) = 0;
  virtual void On(const ArticleFailed& event) = 0;
  virtual void On(const RunEnded& event) = 0;
};

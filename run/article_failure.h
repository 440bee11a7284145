// Why an article of a run was not saved, as a value: what kind of failure,
// and what else is known about it. Consumers decide what to show or keep from
// it; the run never describes a failure in words.
#pragma once

#include <cstdint>
#include <string>

#include "network/fetch_error.h"

enum class ArticleFailureKind {
  fetchFailed,          // no page arrived, or one whose status is outside 200–299
  titleOrBodyNotFound,  // the page arrived, but its cut and cleaned title or body is empty
  fileNotWritten,       // title and body were found, but the file could not be written
};

struct ArticleFailure {
  ArticleFailureKind kind = ArticleFailureKind::fetchFailed;
  int httpStatus = 0;                         // the answer's HTTP status; 0 when none arrived
  FetchError fetchError = FetchError::kNone;  // why no answer arrived (fetchFailed with no status)
  int tries = 1;                              // how many requests the page took
  std::string detail;                         // the system's or the fetcher's own words; empty when none is known
  // How long the site asked to wait before trying again (Retry-After, in
  // seconds), when that was beyond the longest wait, so it was not tried
  // again; and that longest wait. Both 0 otherwise.
  std::int64_t retryAfterSeconds = 0;
  std::int64_t retryAfterLimitSeconds = 0;
  friend bool operator==(const ArticleFailure&, const ArticleFailure&) = default;
};

// Why an article of a run was not saved, as a value: what kind of failure,
// and what else is known about it. Consumers decide what to show or keep from
// it; the run never describes a failure in words.
#pragma once

#include <string>

enum class ArticleFailureKind {
  fetchFailed,          // no page arrived (a failed or cut-short transfer, or an empty body)
  titleOrBodyNotFound,  // the page arrived, but its cut and cleaned title or body is empty
  fileNotWritten,       // title and body were found, but the file could not be written
};

struct ArticleFailure {
  ArticleFailureKind kind = ArticleFailureKind::fetchFailed;
  int httpStatus = 0;  // the answer's HTTP status; 0 when none is known
  std::string detail;  // e.g. the system's error text; empty when none is known
  friend bool operator==(const ArticleFailure&, const ArticleFailure&) = default;
};

// How many pages of an article were read and why reading stopped, for an
// article split over pages joined by a next-page link (bodyNextPage).
#pragma once

#include <cstdint>

enum class NextPageEnding {
  notFollowed,     // no next-page link text is set: the article is its first page
  noLink,          // the last page read has no link with the text
  alreadyVisited,  // the link leads to a page of the article already read
  outsidePattern,  // the link leads outside the article addresses (step ③'s lines)
  pageLimit,       // kMaxArticlePages were read
  fetchFailed,     // the next page did not come or held no body; the pages before it are kept
  stopped,         // the run was stopped before the next page was fetched
};

inline constexpr std::int32_t kMaxArticlePages = 50;

struct ArticlePages {
  std::int32_t read = 1;
  NextPageEnding ending = NextPageEnding::notFollowed;
  friend bool operator==(const ArticlePages&, const ArticlePages&) = default;
};

// Step ⑤ over every page of an article: the body of its first page, then, when
// a next-page link text is set (bodyNextPage), the bodies of the pages that
// link leads to in turn, joined with a line break between pages.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "run/article_pages.h"
#include "run/window_operations.h"

class StandInTable;

struct JoinedBody {
  std::string body;  // GBK, cut and cleaned as step ⑤ does, page after page
  ArticlePages pages;
};

// Fetches the page at `address` (which it may complete); nothing when the run
// or the test was stopped, "" when the page could not be fetched. It is called
// for the second page on and does the run's pause first.
using NextPageFetch = std::function<std::optional<std::string>(std::string& address)>;

// The next page's address is read from its link as a browser reads it, against
// the page the link is on, and checked against step ③'s include and exclude
// lines. Every link with
// the text is left out of the page before its body is cut, so neither the
// link nor its text is part of the body.
// `standIns` is the article's table of stand-ins (CutAndCleanBody).
JoinedBody CutAndJoinBody(WindowOperations& window, std::string_view address, std::string_view firstSource,
                          const NextPageFetch& fetchNext, StandInTable* standIns);

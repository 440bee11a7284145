// Suggesting the rules of steps 2 and 3 (region markers, link prefix and
// suffix, include and exclude lines) from two listing pages.
#pragma once

#include <string>
#include <string_view>

#include "text/gbk_text.h"

struct LinkRuleSuggestion {
  bool found = false;
  // The boxes' texts; a line list holds its lines joined by "\r\n".
  std::string regionBefore, regionAfter, linkPrefix, linkSuffix, includeLines, excludeLines;
  // What step 3 gives with these rules on each page: the article addresses.
  TextList firstPageLinks, secondPageLinks;
  // Why no rules could be suggested (a GBK text naming the part); "" when found.
  std::string failure;
};

// `urlTemplate` is the listing template as typed; the pages are the listing
// pages of the first two page numbers, as fetched.
//
// The article links are the group of links of one address shape (digit runs
// generalised, AddressShape) whose addresses differ between the two pages and
// whose anchors carry the longest texts; links of that shape that both pages
// show alike (a sidebar of the same kind of links) are no articles. The
// region markers are single tags, each first of its kind in both pages, that
// enclose every article link and as few other links as possible (none of the
// article shape); the prefix and suffix are the quoting of the article
// addresses; the include lines are fixed parts of the article shape and the
// exclude lines fixed parts of the other links the region still holds. The
// result is checked with CutByPairs and ExtractLinks on both pages: step 3
// must give exactly the article links of each page, in page order.
LinkRuleSuggestion SuggestLinkRules(std::string_view urlTemplate, std::string_view firstPage,
                                    std::string_view secondPage);

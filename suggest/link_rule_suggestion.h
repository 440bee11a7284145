// Suggesting the rules of steps 2 and 3 (region markers, link prefix and
// suffix, include and exclude lines) from two listing pages.
#pragma once

#include <string>
#include <string_view>

#include "suggest/suggestion_outcome.h"
#include "text/gbk_text.h"

// found, and why not (failure, detail); held and sampled count the two listing pages.
struct LinkRuleSuggestion : PartOutcome {
  // The boxes' texts; a line list holds its lines joined by "\r\n".
  std::string regionBefore, regionAfter, linkPrefix, linkSuffix, includeLines, excludeLines;
  // What step 3 gives with these rules on each page: the article addresses.
  TextList firstPageLinks, secondPageLinks;
};

// `urlTemplate` is the listing template as typed; the pages are the listing
// pages of the first two page numbers, as fetched.
//
// The article links are the group of links of one address shape (ids
// generalised, links on the listing's host grouped however written, a varying
// channel name merged: LinkShape, MergeVaryingSegments) whose addresses differ
// between the two pages and whose anchors carry the longest texts; links of
// that shape that both pages show alike (a headline block, a ranking, a
// sidebar) are no articles. The region markers are single tags, each first of
// its kind in both pages, that enclose every article link and as few other
// links as possible, those of the article shape first; the prefix and suffix
// are the quoting of the article addresses; the include lines are fixed parts
// of the article shape and the exclude lines fixed parts of the other links
// the region still holds, or, for a link of the article shape, its own
// address. The result is checked with CutByPairs and ExtractLinks on both
// pages: step 3 must give exactly the article links of each page, in page
// order.
LinkRuleSuggestion SuggestLinkRules(std::string_view urlTemplate, std::string_view firstPage,
                                    std::string_view secondPage);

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
// pages of the first two page numbers, as fetched ("" for one that did not
// arrive).
//
// The article links are the feed (FindListingFeed): found by the place of its
// items in the element tree, decided by the second page where that page shows
// the feed with addresses of its own, by the first page alone otherwise. The
// region markers (FeedRegions) cut out every article link and as few others
// as possible; the prefix and suffix are the quoting of the article
// addresses; the include lines are fixed parts that every article address
// holds (its pattern with ids, dates and words generalised, merged where a
// section name varies), the exclude lines parts of the other links the region
// still holds that no article address holds, or, for a link of the article
// shape, its own address. The result is checked with CutByPairs and
// ExtractLinks: step 3 must give exactly the article links of the first page,
// in page order, and of the second when it confirmed the feed; the next best
// region is tried when it does not. held is 2 when the second page confirmed
// the rules, 1 when the first page alone decided them.
LinkRuleSuggestion SuggestLinkRules(std::string_view urlTemplate, std::string_view firstPage,
                                    std::string_view secondPage);

// The region markers of step 2 for a listing page's feed: literal texts of
// the page, one pair or a chain of two, that cut out every article link of
// the feed and as few other links as possible.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "suggest/listing_feed.h"

struct FeedRegion {
  std::string before, after;  // the boxes' lines, joined by "\r\n"
};

// Candidates are single tags of the first page near the feed (and a few of
// its last tags, to end a first cut of a chain). A pair holds on a page when
// CutByPairs with it keeps every article link of that page; a chain of two
// pairs is for a feed whose nearest tag is not the first of its text in the
// page: the first pair's before marker moves the search past the earlier
// copies. The first page must hold; the second must too when it confirms the
// feed, and holding on it counts first otherwise. Then fewer links of the
// feed's place that are no articles, fewer other links, one pair rather than
// two, a before marker that names an id or class, shorter texts. Best first,
// `most` at most; empty when none holds.
std::vector<FeedRegion> FeedRegions(const ListingPageView (&pages)[2], const ListingFeed& feed, std::size_t most);

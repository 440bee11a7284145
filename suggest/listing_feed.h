// The feed of a listing page, found by its place in the element tree: the
// repeated items whose each holds one link with a headline's text.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "suggest/html_element_index.h"
#include "suggest/listing_anchors.h"

struct ListingPageView {
  std::string_view source;
  const HtmlElementIndex* index = nullptr;
  std::vector<ListingAnchor> anchors;
};

struct ListingFeed {
  std::vector<char> isArticle[2];  // per anchor of each page
  // Per anchor: in the feed's place, but the same address on both pages (a
  // pinned item); set only when the second page confirms the feed.
  std::vector<char> isTrap[2];
  // The second page shows the feed with at least two addresses the first lacks.
  bool confirmed = false;
  // The second page shows the feed's place with the first page's addresses
  // only: the page number changes nothing.
  bool unchanged = false;
};

// Every link with a headline's text (HasHeadlineText) has an item (its
// highest ancestor that holds no other such link) and a place: the path from
// the page's root to the item's parent, each element named by its tag and
// class, and the tags from the item down to the link. Links of one place form
// a group, wherever in the page its items stand (a feed split by an
// advertisement stays one).
// The feed is the group of the first page that, when the second page shows
// it with at least two addresses of its own and so does the first, has the
// most addresses that change between the pages and the fewest that stay;
// otherwise the group whose items hold the most text (a feed's items carry a
// summary, a ranking's a bare link). Its articles are the links at its place
// on each page (a shorter headline too), on the host most of its links are
// on, that do not stay; where most of them hold an id or words, an address
// without any (a page of its own in the list) is none.
// A page with no group of two or more such links is read again with every
// link that has any text as a headline (a list of short chapter names).
// nullopt when the first page holds no group of two or more links even so.
std::optional<ListingFeed> FindListingFeed(const ListingPageView (&pages)[2]);

#include "suggest/listing_feed.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "suggest/address_shape.h"

namespace {

std::uint64_t Mixed(std::uint64_t seed, std::uint64_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
  return seed;
}

std::uint64_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

// How far above its link a second page's item is sought, and other links of
// the feed's place: a first page's items stand at most this high above theirs.
constexpr std::size_t kHighestItem = 16;

// One page's elements: each one's place, and the headline links and the
// text its subtree holds.
struct PageTree {
  std::vector<std::uint64_t> place;
  std::vector<std::size_t> headlines, text;
};

// Which links count as headlines: those with a headline's text, or, on a
// page that has too few of them (a list of short chapter names), every link
// with any text.
using HeadlineTest = bool (*)(const ListingAnchor& anchor);

bool HasAnyText(const ListingAnchor& anchor) { return anchor.textBytes > 0; }

PageTree TreeOf(const ListingPageView& page, HeadlineTest isHeadline) {
  const auto& elements = page.index->Elements();
  PageTree tree{std::vector<std::uint64_t>(elements.size(), 0), std::vector<std::size_t>(elements.size(), 0),
                std::vector<std::size_t>(elements.size(), 0)};
  for (std::size_t e = 0; e < elements.size(); ++e) {
    const int parent = elements[e].parent;
    tree.place[e] =
        Mixed(Mixed(parent >= 0 ? tree.place[static_cast<std::size_t>(parent)] : 0, HashOf(elements[e].tag)),
              HashOf(AddressShape(elements[e].className)));
  }
  for (const HtmlTextRun& run : page.index->Texts()) {
    if (run.parent < 0) continue;
    const std::string& tag = elements[static_cast<std::size_t>(run.parent)].tag;
    if (tag == "script" || tag == "style") continue;
    tree.text[static_cast<std::size_t>(run.parent)] +=
        VisibleTextBytes(page.source.substr(run.begin, run.end - run.begin));
  }
  for (const ListingAnchor& anchor : page.anchors) {
    if (isHeadline(anchor)) ++tree.headlines[anchor.element];
  }
  for (std::size_t e = elements.size(); e-- > 1;) {
    const int parent = elements[e].parent;
    if (parent < 0) continue;
    tree.headlines[static_cast<std::size_t>(parent)] += tree.headlines[e];
    tree.text[static_cast<std::size_t>(parent)] += tree.text[e];
  }
  return tree;
}

// A place's link group on one page.
struct Group {
  std::vector<std::size_t> anchors;
  std::size_t height = 0;  // of the items above their links
};

// One page's headline links by place.
struct Places {
  std::unordered_map<std::uint64_t, Group> groups;
  std::vector<std::size_t> itemText;  // per anchor: text of its item
};

// The headline links of `page` by place. With `everyHeight` each link is
// put at every height its item might stand (up to kHighestItem): on a second
// page that shows one item of the feed, no sibling tells where the item ends.
Places PlacesOf(const ListingPageView& page, const PageTree& tree, HeadlineTest isHeadline, bool everyHeight) {
  const auto& elements = page.index->Elements();
  Places places;
  places.itemText.assign(page.anchors.size(), 0);
  for (std::size_t a = 0; a < page.anchors.size(); ++a) {
    const ListingAnchor& anchor = page.anchors[a];
    if (!isHeadline(anchor)) continue;
    // Up to the item, with the tags passed on the way; each element is
    // passed by the walk of the one headline link it holds, at most.
    std::size_t item = anchor.element;
    std::uint64_t tags = HashOf(elements[item].tag);
    for (std::size_t height = 0;; ++height) {
      const int container = elements[item].parent;
      if (container < 0) break;
      const bool last = everyHeight ? height == kHighestItem : tree.headlines[static_cast<std::size_t>(container)] != 1;
      if (everyHeight || last) {
        Group& group = places.groups[Mixed(tree.place[static_cast<std::size_t>(container)], tags)];
        group.anchors.push_back(a);
        group.height = height;
      }
      if (last) break;
      item = static_cast<std::size_t>(container);
      tags = Mixed(tags, HashOf(elements[item].tag));
    }
    places.itemText[a] = tree.text[item];
  }
  return places;
}

// The place of the link in `element` whose item stands `height` elements
// above it; 0 past the root.
std::uint64_t PlaceAt(const ListingPageView& page, const PageTree& tree, std::size_t element, std::size_t height) {
  const auto& elements = page.index->Elements();
  std::uint64_t tags = HashOf(elements[element].tag);
  for (std::size_t h = 0; h < height; ++h) {
    if (elements[element].parent < 0) return 0;
    element = static_cast<std::size_t>(elements[element].parent);
    tags = Mixed(tags, HashOf(elements[element].tag));
  }
  const int container = elements[element].parent;
  return container < 0 ? 0 : Mixed(tree.place[static_cast<std::size_t>(container)], tags);
}

// The host most of the group's links are on.
std::string CommonHost(const ListingPageView& page, const std::vector<std::size_t>& group) {
  std::map<std::string, std::size_t> hosts;
  for (std::size_t a : group) ++hosts[AddressHost(page.anchors[a].link)];
  return std::max_element(hosts.begin(), hosts.end(), [](const auto& x, const auto& y) { return x.second < y.second; })
      ->first;
}

// The shape of a link with its words generalised: of its path when it is on `host`.
std::string ShapeOf(std::string_view link, std::string_view host) {
  return GeneralisedShape(AddressHost(link) == host ? AddressPath(link) : link);
}

bool HasVariablePart(std::string_view shape) {
  return AddressPath(shape).find_first_of("#*") != std::string_view::npos;
}

// How a place's group fares as the feed; of groups alike, the lower place
// value, so that the choice never depends on the order of a hash table.
struct Score {
  bool changes;        // two or more addresses of its own on each page
  long long changing;  // addresses that change minus twice those that stay
  std::size_t text;    // text of the first page's items
  std::uint64_t place;
};

bool Better(const Score& x, const Score& y) {
  return std::tie(x.changes, x.changing, x.text, y.place) > std::tie(y.changes, y.changing, y.text, x.place);
}

std::optional<ListingFeed> FeedOfHeadlines(const ListingPageView (&pages)[2], HeadlineTest isHeadline) {
  const PageTree trees[2] = {TreeOf(pages[0], isHeadline), TreeOf(pages[1], isHeadline)};
  const Places places[2] = {PlacesOf(pages[0], trees[0], isHeadline, false),
                            PlacesOf(pages[1], trees[1], isHeadline, true)};
  std::set<std::string_view> links[2];
  for (int p = 0; p < 2; ++p) {
    for (const ListingAnchor& anchor : pages[p].anchors) links[p].insert(anchor.link);
  }
  const std::vector<std::size_t> none;
  const auto groupOf = [&](int p, std::uint64_t place) -> const std::vector<std::size_t>& {
    const auto found = places[p].groups.find(place);
    return found == places[p].groups.end() ? none : found->second.anchors;
  };

  std::optional<Score> best;
  for (const auto& [place, group] : places[0].groups) {
    std::set<std::string_view> own[2], staying;
    std::size_t text = 0;
    for (std::size_t a : group.anchors) {
      const std::string_view link = pages[0].anchors[a].link;
      if (own[0].insert(link).second) text += places[0].itemText[a];
      if (links[1].count(link)) staying.insert(link);
    }
    if (own[0].size() < 2) continue;
    for (std::size_t a : groupOf(1, place)) own[1].insert(pages[1].anchors[a].link);
    std::size_t changing = 0;
    for (int p = 0; p < 2; ++p) {
      for (std::string_view link : own[p]) changing += links[1 - p].count(link) ? 0 : 1;
    }
    std::size_t fresh[2] = {own[0].size() - staying.size(), 0};
    for (std::string_view link : own[1]) fresh[1] += links[0].count(link) ? 0 : 1;
    const Score score{fresh[0] >= 2 && fresh[1] >= 2,
                      static_cast<long long>(changing) - 2 * static_cast<long long>(staying.size()), text, place};
    if (!best || Better(score, *best)) best = score;
  }
  if (!best) return std::nullopt;
  // Without a second page to tell, the group whose items hold the most text.
  if (!best->changes) {
    best.reset();
    for (const auto& [place, group] : places[0].groups) {
      std::set<std::string_view> own;
      std::size_t text = 0;
      for (std::size_t a : group.anchors) {
        if (own.insert(pages[0].anchors[a].link).second) text += places[0].itemText[a];
      }
      if (const Score score{false, 0, text, place}; own.size() >= 2 && (!best || Better(score, *best))) {
        best = score;
      }
    }
  }

  ListingFeed feed;
  feed.confirmed = best->changes;
  const std::string host = CommonHost(pages[0], groupOf(0, best->place));
  // The links at the feed's place: its group, and where its items stand
  // close enough above their links, every other link found there with an
  // address of a shape the group's have (not the pagination in its list).
  const std::size_t height = places[0].groups.at(best->place).height;
  std::set<std::string> shapes;
  std::size_t variable = 0, fixed = 0;
  for (int p = 0; p < 2; ++p) {
    for (std::size_t a : groupOf(p, best->place)) {
      const std::string shape = ShapeOf(pages[p].anchors[a].link, host);
      (HasVariablePart(shape) ? variable : fixed) += 1;
      shapes.insert(shape);
    }
  }
  // Where most addresses hold an id or words, one without any is a page of
  // its own ("/news/about.html"), not an article.
  const bool needsVariablePart = variable > fixed;
  std::size_t onSecond = 0, sameOnSecond = 0;
  for (int p = 0; p < 2; ++p) {
    std::vector<char> atPlace(pages[p].anchors.size(), 0);
    for (std::size_t a : groupOf(p, best->place)) atPlace[a] = 1;
    for (std::size_t a = 0; height <= kHighestItem && a < pages[p].anchors.size(); ++a) {
      const ListingAnchor& anchor = pages[p].anchors[a];
      atPlace[a] = atPlace[a] || (PlaceAt(pages[p], trees[p], anchor.element, height) == best->place &&
                                  shapes.count(ShapeOf(anchor.link, host)));
    }
    feed.isArticle[p].assign(pages[p].anchors.size(), 0);
    feed.isTrap[p].assign(pages[p].anchors.size(), 0);
    for (std::size_t a = 0; a < pages[p].anchors.size(); ++a) {
      const std::string& link = pages[p].anchors[a].link;
      if (!atPlace[a] || AddressHost(link) != host) continue;
      if (needsVariablePart && !HasVariablePart(ShapeOf(link, host))) continue;
      const bool stays = links[1 - p].count(link) > 0;
      if (p == 1) {
        ++onSecond;
        sameOnSecond += stays ? 1 : 0;
      }
      (feed.confirmed && stays ? feed.isTrap[p][a] : feed.isArticle[p][a]) = 1;
    }
  }
  feed.unchanged = !feed.confirmed && onSecond >= 2 && sameOnSecond == onSecond;
  return feed;
}

}  // namespace

std::optional<ListingFeed> FindListingFeed(const ListingPageView (&pages)[2]) {
  if (std::optional<ListingFeed> feed = FeedOfHeadlines(pages, HasHeadlineText)) return feed;
  return FeedOfHeadlines(pages, HasAnyText);
}

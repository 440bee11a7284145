#include "suggest/link_rule_suggestion.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "pipeline/link_extraction.h"
#include "pipeline/marker_cutting.h"
#include "suggest/address_shape.h"
#include "suggest/feed_region.h"
#include "suggest/html_element_index.h"
#include "suggest/listing_feed.h"
#include "text/text_primitives.h"

namespace {

// Region candidates whose rules are worked out, best first, until one passes its check.
constexpr std::size_t kRegionTries = 6;
// Links of the articles' shape inside the region that are excluded one by one
// by their own address, at most; more make a rule nobody could read.
constexpr std::size_t kMostOwnAddressExcludes = 12;
// Exclude lines at most: a region that needs more holds no list of articles
// anyone could keep up by hand, and each line is tried on every link.
constexpr std::size_t kMostExcludes = 30;

std::string JoinLines(const TextList& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

bool HoldsAny(std::string_view link, const TextList& parts) {
  return std::any_of(parts.begin(), parts.end(), [&](const std::string& part) { return FindText(link, part) > 0; });
}

bool HoldsAll(std::string_view link, const TextList& parts) {
  return std::all_of(parts.begin(), parts.end(), [&](const std::string& part) { return FindText(link, part) > 0; });
}

bool IsAlphanumeric(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The shape of a link with words generalised: of its path when it is on the listing's host.
std::string LinkPattern(std::string_view link, std::string_view listingHost) {
  const std::string host = AddressHost(link);
  return GeneralisedShape(host.empty() || host == listingHost ? AddressPath(link) : link);
}

// The start every article address shares, up to its last character that is
// no letter or digit ("/@" of "/@ann/..." and "/@bob/...").
std::string SharedStart(const std::set<std::string>& links, std::string_view listingHost) {
  std::optional<std::string> shared;
  for (const std::string& link : links) {
    const std::string host = AddressHost(link);
    const std::string_view path = host.empty() || host == listingHost ? AddressPath(link) : std::string_view(link);
    if (!shared) {
      shared = std::string(path);
      continue;
    }
    std::size_t same = 0;
    while (same < shared->size() && same < path.size() && (*shared)[same] == path[same]) ++same;
    shared->resize(same);
  }
  if (!shared) return {};
  while (!shared->empty() && IsAlphanumeric(shared->back())) shared->pop_back();
  return *shared;
}

// Parts of a link that an exclude line may be: the fixed parts of its
// pattern and the folders its path begins with ("/tag/").
TextList ExcludeParts(std::string_view link, std::string_view listingHost) {
  TextList parts = ShapeFixedParts(LinkPattern(link, listingHost));
  const std::string_view path = AddressPath(link);
  for (std::size_t slash = path.find('/', 1); slash != std::string_view::npos; slash = path.find('/', slash + 1)) {
    parts.emplace_back(path.substr(0, slash + 1));
  }
  return parts;
}

LinkRuleSuggestion Failure(SuggestionFailure why, TextList detail = {}) {
  LinkRuleSuggestion suggestion;
  suggestion.failure = why;
  suggestion.detail = std::move(detail);
  suggestion.sampled = 2;
  return suggestion;
}

struct FeedOfPages {
  const ListingPageView (&pages)[2];
  const ListingFeed& feed;
  std::set<std::string> articleLinks;
  std::string listingHost;
  std::pair<std::string, std::string> quoting;
};

// The include lines: the longest fixed part every article address holds of
// their most common pattern, then further parts while they reject links
// that are no articles.
TextList IncludeLines(const FeedOfPages& feed, const TextList& others) {
  std::set<std::string> patterns;
  for (const std::string& link : feed.articleLinks) patterns.insert(LinkPattern(link, feed.listingHost));
  const std::map<std::string, std::string> merged = MergeVaryingSegments(patterns);
  std::map<std::string, std::size_t> counts;
  for (const std::string& link : feed.articleLinks) ++counts[merged.at(LinkPattern(link, feed.listingHost))];
  const std::string& shape = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                               return a.second < b.second;
                             })->first;
  TextList candidates;
  for (const std::string& part : ShapeFixedParts(shape)) {
    candidates.push_back(part);
    // Each folder of a part alone: "/news/" of "/health/news/".
    for (std::size_t slash = part.find('/'), next = 0; slash != std::string::npos; slash = next) {
      next = part.find('/', slash + 1);
      if (next != std::string::npos) candidates.push_back(part.substr(slash, next - slash + 1));
    }
  }
  candidates.push_back(SharedStart(feed.articleLinks, feed.listingHost));
  TextList parts;
  for (const std::string& part : candidates) {
    if (part.size() < 2 || std::find(parts.begin(), parts.end(), part) != parts.end()) continue;
    if (std::all_of(feed.articleLinks.begin(), feed.articleLinks.end(),
                    [&](const std::string& l) { return FindText(l, part) > 0; })) {
      parts.push_back(part);
    }
  }
  // A folder of the path ("/news/") names the kind of page better than a
  // file ending (".html") that every page of the site shares.
  auto namesFolder = [](const std::string& part) {
    return part.find('/') != std::string::npos && part.find_first_not_of("/.") != std::string::npos;
  };
  std::stable_sort(parts.begin(), parts.end(), [&](const std::string& a, const std::string& b) {
    return std::pair(namesFolder(a), a.size()) > std::pair(namesFolder(b), b.size());
  });
  TextList includes;
  if (!parts.empty()) includes.push_back(parts.front());
  for (;;) {
    TextList left;
    for (const std::string& link : others) {
      if (HoldsAll(link, includes)) left.push_back(link);
    }
    std::size_t bestRejected = 0;
    const std::string* bestPart = nullptr;
    for (const std::string& part : parts) {
      if (std::find(includes.begin(), includes.end(), part) != includes.end()) continue;
      const auto rejected = static_cast<std::size_t>(
          std::count_if(left.begin(), left.end(), [&](const std::string& l) { return FindText(l, part) < 1; }));
      if (rejected > bestRejected) {
        bestRejected = rejected;
        bestPart = &part;
      }
    }
    if (!bestPart) return includes;
    includes.push_back(*bestPart);
  }
}

// The rules with `region`, checked with steps 2 and 3 on both pages.
LinkRuleSuggestion RulesWithRegion(std::string_view urlTemplate, const FeedOfPages& feed, const FeedRegion& region) {
  // What the region gives without include or exclude lines.
  TextList unfiltered[2];
  for (int p = 0; p < 2; ++p) {
    ExtractLinks(urlTemplate, CutByPairs(feed.pages[p].source, region.before, region.after), feed.quoting.first,
                 feed.quoting.second, "", "", unfiltered[p]);
  }
  TextList others;
  for (const TextList& links : unfiltered) {
    for (const std::string& link : links) {
      if (!feed.articleLinks.count(link)) others.push_back(link);
    }
  }
  const TextList includes = IncludeLines(feed, others);

  // Exclude lines: for each link still left, the shortest part of it that no
  // article address holds.
  TextList excludes;
  std::size_t ownAddresses = 0;
  for (const std::string& link : others) {
    if (!HoldsAll(link, includes) || HoldsAny(link, excludes)) continue;
    if (excludes.size() == kMostExcludes) return Failure(SuggestionFailure::linkNotExcludable, {link});
    std::optional<std::string> shortest;
    for (const std::string& part : ExcludeParts(link, feed.listingHost)) {
      if (part.size() < 2 || part == "//" || (shortest && part.size() >= shortest->size())) continue;
      const bool inArticle = std::any_of(feed.articleLinks.begin(), feed.articleLinks.end(),
                                         [&](const std::string& l) { return FindText(l, part) > 0; });
      if (!inArticle) shortest = part;
    }
    if (shortest) {
      excludes.push_back(*shortest);
      continue;
    }
    // A link of the articles' own shape that both pages show alike (a ranking
    // or a headline inside the feed's block) goes by its own address.
    const std::string own(AddressPath(link));
    const bool inArticle = std::any_of(feed.articleLinks.begin(), feed.articleLinks.end(),
                                       [&](const std::string& l) { return FindText(l, own) > 0; });
    if (own.empty() || inArticle || ++ownAddresses > kMostOwnAddressExcludes) {
      return Failure(SuggestionFailure::linkNotExcludable, {link});
    }
    excludes.push_back(own);
  }

  LinkRuleSuggestion suggestion;
  suggestion.regionBefore = region.before;
  suggestion.regionAfter = region.after;
  suggestion.linkPrefix = feed.quoting.first;
  suggestion.linkSuffix = feed.quoting.second;
  suggestion.includeLines = JoinLines(includes);
  suggestion.excludeLines = JoinLines(excludes);
  // The check: steps 2 and 3 as the run does them give the article links.
  // The second page must agree when it confirmed the feed; otherwise it only
  // fails to confirm.
  TextList* results[2] = {&suggestion.firstPageLinks, &suggestion.secondPageLinks};
  suggestion.sampled = 2;
  for (int p = 0; p < 2; ++p) {
    ExtractLinks(urlTemplate, CutByPairs(feed.pages[p].source, suggestion.regionBefore, suggestion.regionAfter),
                 suggestion.linkPrefix, suggestion.linkSuffix, suggestion.excludeLines, suggestion.includeLines,
                 *results[p]);
    TextList expected;
    for (const std::string& link : unfiltered[p]) {
      if (feed.articleLinks.count(link)) expected.push_back(link);
    }
    const bool holds = !expected.empty() && *results[p] == expected;
    if (p == 0 && !holds) return Failure(SuggestionFailure::firstPageLinksDiffer);
    if (p == 1 && !holds && feed.feed.confirmed) return Failure(SuggestionFailure::secondPageLinksDiffer);
    if (holds && (p == 0 || feed.feed.confirmed)) ++suggestion.held;
  }
  suggestion.found = true;
  return suggestion;
}

}  // namespace

LinkRuleSuggestion SuggestLinkRules(std::string_view urlTemplate, std::string_view firstPage,
                                    std::string_view secondPage) {
  const HtmlElementIndex firstIndex(firstPage);
  const HtmlElementIndex secondIndex(secondPage);
  const ListingPageView pages[2] = {{firstPage, &firstIndex, ListingAnchors(urlTemplate, firstPage, firstIndex)},
                                    {secondPage, &secondIndex, ListingAnchors(urlTemplate, secondPage, secondIndex)}};
  if (pages[0].anchors.empty()) return Failure(SuggestionFailure::firstPageWithoutLinks);
  const std::optional<ListingFeed> feed = FindListingFeed(pages);
  if (!feed) return Failure(SuggestionFailure::noFeedGroup);
  if (feed->unchanged) return Failure(SuggestionFailure::noChangingLinkGroup);

  FeedOfPages feedOfPages{pages, *feed, {}, AddressHost(TrimUrlTemplate(urlTemplate)), {}};
  // The quoting of the article addresses, as most of them are written.
  std::map<std::pair<std::string, std::string>, int> quotings;
  for (int p = 0; p < 2; ++p) {
    for (std::size_t a = 0; a < pages[p].anchors.size(); ++a) {
      if (!feed->isArticle[p][a]) continue;
      feedOfPages.articleLinks.insert(pages[p].anchors[a].link);
      if (p == 0) ++quotings[{pages[p].anchors[a].prefix, pages[p].anchors[a].suffix}];
    }
  }
  // The first listing page may hold none of the feed's articles (only the
  // second does): then there is no quoting to learn from it.
  if (quotings.empty()) return Failure(SuggestionFailure::noQuoting);
  feedOfPages.quoting = std::max_element(quotings.begin(), quotings.end(), [](const auto& a, const auto& b) {
                          return a.second < b.second;
                        })->first;
  if (feedOfPages.quoting.second.empty() || feedOfPages.quoting.first.find_first_of("\r\n") != std::string::npos) {
    return Failure(SuggestionFailure::noQuoting);
  }
  const std::vector<FeedRegion> regions = FeedRegions(pages, *feed, kRegionTries);
  if (regions.empty()) return Failure(SuggestionFailure::noRegion);
  std::optional<LinkRuleSuggestion> firstFailure;
  for (const FeedRegion& region : regions) {
    LinkRuleSuggestion suggestion = RulesWithRegion(urlTemplate, feedOfPages, region);
    if (suggestion.found) return suggestion;
    if (!firstFailure) firstFailure = std::move(suggestion);
  }
  return *firstFailure;
}

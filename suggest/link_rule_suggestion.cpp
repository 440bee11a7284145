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
#include "suggest/html_element_index.h"
#include "text/text_primitives.h"

namespace {

constexpr std::size_t kRegionCandidates = 40;  // tags tried on each side of the article links
// Links of the articles' shape inside the region that are excluded one by one
// by their own address, at most; more make a rule nobody could read.
constexpr std::size_t kMostOwnAddressExcludes = 12;
// Exclude lines at most: a region that needs more holds no list of articles
// anyone could keep up by hand, and each line is tried on every link.
constexpr std::size_t kMostExcludes = 30;

// A link as written in a listing page.
struct Anchor {
  std::size_t begin = 0, end = 0;  // from the href attribute's name to the end of its closing quote
  std::string prefix, suffix;      // the texts around the address: `href="` and `"`
  std::string link;                // the address as step 3 makes it
  std::string shape;
  std::size_t textBytes = 0;  // visible text of the anchor
};

// The address ExtractLinks makes of `written` under `urlTemplate`.
std::string ResolveLink(std::string_view urlTemplate, std::string_view written) {
  if (written.find_first_of("\x01\x02") != std::string_view::npos) return {};
  const std::string region = "\x01" + std::string(written) + "\x02";
  TextList links;
  ExtractLinks(urlTemplate, region, "\x01", "\x02", "", "", links);
  return links.empty() ? std::string() : links.front();
}

std::vector<Anchor> AnchorsOf(std::string_view urlTemplate, std::string_view page, const HtmlElementIndex& index) {
  const auto& elements = index.Elements();
  std::vector<int> link(elements.size(), -1);
  for (std::size_t e = 0; e < elements.size(); ++e) {
    const int parent = elements[e].parent;
    link[e] = elements[e].tag == "a" ? static_cast<int>(e) : parent >= 0 ? link[static_cast<std::size_t>(parent)] : -1;
  }
  std::vector<std::size_t> textBytes(elements.size(), 0);
  for (const HtmlTextRun& run : index.Texts()) {
    if (run.parent < 0 || link[static_cast<std::size_t>(run.parent)] < 0) continue;
    textBytes[static_cast<std::size_t>(link[static_cast<std::size_t>(run.parent)])] +=
        VisibleTextBytes(page.substr(run.begin, run.end - run.begin));
  }
  std::vector<Anchor> anchors;
  for (std::size_t e = 0; e < elements.size(); ++e) {
    const HtmlElement& element = elements[e];
    if (element.tag != "a" || element.hrefNameBegin == kNoOffset) continue;
    Anchor anchor;
    anchor.link =
        ResolveLink(urlTemplate, page.substr(element.hrefValueBegin, element.hrefValueEnd - element.hrefValueBegin));
    if (anchor.link.empty()) continue;
    anchor.prefix = page.substr(element.hrefNameBegin, element.hrefValueBegin - element.hrefNameBegin);
    if (element.hrefQuote != 0) {
      anchor.suffix = std::string(1, element.hrefQuote);
    } else if (element.hrefValueEnd < page.size()) {
      anchor.suffix = std::string(1, page[element.hrefValueEnd]);
    }
    anchor.begin = element.hrefNameBegin;
    anchor.end = element.hrefValueEnd + anchor.suffix.size();
    anchor.shape = LinkShape(anchor.link, AddressHost(TrimUrlTemplate(urlTemplate)));
    anchor.textBytes = textBytes[e];
    anchors.push_back(std::move(anchor));
  }
  std::stable_sort(anchors.begin(), anchors.end(), [](const Anchor& a, const Anchor& b) { return a.begin < b.begin; });
  return anchors;
}

struct ListingPage {
  std::string_view source;
  std::vector<Anchor> anchors;
  std::vector<char> isArticle;  // per anchor
  std::vector<char> isTrap;     // per anchor: the article shape, but the same address on both pages
};

// The shape of the article links: present on both pages, at least two
// addresses on each that the other page lacks, the longest anchor texts.
std::string ArticleShape(const ListingPage (&pages)[2]) {
  std::set<std::string> links[2];
  for (int p = 0; p < 2; ++p) {
    for (const Anchor& anchor : pages[p].anchors) links[p].insert(anchor.link);
  }
  // shape -> (page -> fresh link -> longest anchor text)
  std::map<std::string, std::map<std::string, std::size_t>> fresh[2];
  for (int p = 0; p < 2; ++p) {
    for (const Anchor& anchor : pages[p].anchors) {
      if (links[1 - p].count(anchor.link)) continue;
      std::size_t& text = fresh[p][anchor.shape][anchor.link];
      text = std::max(text, anchor.textBytes);
    }
  }
  std::string best;
  std::tuple<double, std::size_t> bestScore{-1.0, 0};
  for (const auto& [shape, firstLinks] : fresh[0]) {
    const auto second = fresh[1].find(shape);
    if (firstLinks.size() < 2 || second == fresh[1].end() || second->second.size() < 2) continue;
    std::size_t text = 0;
    for (const auto& entry : firstLinks) text += entry.second;
    for (const auto& entry : second->second) text += entry.second;
    const std::size_t count = firstLinks.size() + second->second.size();
    const std::tuple<double, std::size_t> score{static_cast<double>(text) / static_cast<double>(count), count};
    if (score > bestScore) {
      bestScore = score;
      best = shape;
    }
  }
  return best;
}

bool NamesIdOrClass(std::string_view tag) {
  return FindText(tag, "id=", 1, false) > 0 || FindText(tag, "class=", 1, false) > 0;
}

// Single tags of the first page on one side of its article links, nearest first.
std::vector<std::string> RegionCandidates(std::string_view page, const HtmlElementIndex& index, std::size_t at,
                                          bool before) {
  const auto& tags = index.Tags();
  std::vector<std::string> texts;
  auto add = [&](const HtmlTag& tag) {
    const std::string_view text = page.substr(tag.begin, tag.end - tag.begin);
    if (text.find_first_of("\r\n") != std::string_view::npos) return;
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.emplace_back(text);
  };
  if (before) {
    for (std::size_t m = tags.size(); m-- > 0 && texts.size() < kRegionCandidates;) {
      if (tags[m].end <= at) add(tags[m]);
    }
  } else {
    for (std::size_t m = 0; m < tags.size() && texts.size() < kRegionCandidates; ++m) {
      if (tags[m].begin >= at) add(tags[m]);
    }
  }
  return texts;
}

struct Region {
  std::string before, after;
};

// The region markers: every article link inside on both pages, then the
// fewest links of the article shape that are no articles, the fewest other
// links, an id or class in the before marker, the shortest texts.
std::optional<Region> ChooseRegion(const ListingPage (&pages)[2], const HtmlElementIndex& firstIndex) {
  std::size_t first[2], last[2];
  for (int p = 0; p < 2; ++p) {
    first[p] = std::string_view::npos;
    last[p] = 0;
    for (std::size_t a = 0; a < pages[p].anchors.size(); ++a) {
      if (!pages[p].isArticle[a]) continue;
      first[p] = std::min(first[p], pages[p].anchors[a].begin);
      last[p] = std::max(last[p], pages[p].anchors[a].end);
    }
  }
  const auto befores = RegionCandidates(pages[0].source, firstIndex, first[0], true);
  const auto afters = RegionCandidates(pages[0].source, firstIndex, last[0], false);
  std::optional<Region> best;
  std::tuple<std::size_t, std::size_t, bool, std::size_t> bestScore{};
  for (const std::string& before : befores) {
    std::size_t cutBegin[2];
    bool fits = true;
    for (int p = 0; p < 2 && fits; ++p) {
      const std::size_t at = FindFromBoundary(pages[p].source, before, 0, true);
      fits = at != std::string_view::npos && at + before.size() <= first[p];
      cutBegin[p] = fits ? at + before.size() : 0;
    }
    if (!fits) continue;
    for (const std::string& after : afters) {
      std::size_t traps = 0, others = 0;
      bool holds = true;
      for (int p = 0; p < 2 && holds; ++p) {
        const std::size_t cutEnd = FindFromBoundary(pages[p].source, after, cutBegin[p], true);
        holds = cutEnd != std::string_view::npos && cutEnd >= last[p];
        for (std::size_t a = 0; holds && a < pages[p].anchors.size(); ++a) {
          const Anchor& anchor = pages[p].anchors[a];
          if (anchor.begin < cutBegin[p] || anchor.end > cutEnd || pages[p].isArticle[a]) continue;
          ++(pages[p].isTrap[a] ? traps : others);
        }
      }
      if (!holds) continue;
      const std::tuple<std::size_t, std::size_t, bool, std::size_t> score{traps, others, !NamesIdOrClass(before),
                                                                          before.size() + after.size()};
      if (!best || score < bestScore) {
        best = Region{before, after};
        bestScore = score;
      }
    }
  }
  return best;
}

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

LinkRuleSuggestion Failure(SuggestionFailure why, TextList detail = {}) {
  LinkRuleSuggestion suggestion;
  suggestion.failure = why;
  suggestion.detail = std::move(detail);
  suggestion.sampled = 2;
  return suggestion;
}

}  // namespace

LinkRuleSuggestion SuggestLinkRules(std::string_view urlTemplate, std::string_view firstPage,
                                    std::string_view secondPage) {
  const HtmlElementIndex firstIndex(firstPage);
  const HtmlElementIndex secondIndex(secondPage);
  ListingPage pages[2] = {{firstPage, AnchorsOf(urlTemplate, firstPage, firstIndex), {}, {}},
                          {secondPage, AnchorsOf(urlTemplate, secondPage, secondIndex), {}, {}}};
  if (pages[0].anchors.empty()) return Failure(SuggestionFailure::firstPageWithoutLinks);
  if (pages[1].anchors.empty()) return Failure(SuggestionFailure::secondPageWithoutLinks);
  // A channel's name in the articles' path makes no shape of its own.
  std::set<std::string> shapes;
  for (const ListingPage& page : pages) {
    for (const Anchor& anchor : page.anchors) shapes.insert(anchor.shape);
  }
  const std::map<std::string, std::string> merged = MergeVaryingSegments(shapes);
  for (ListingPage& page : pages) {
    for (Anchor& anchor : page.anchors) anchor.shape = merged.at(anchor.shape);
  }

  const std::string shape = ArticleShape(pages);
  if (shape.empty()) return Failure(SuggestionFailure::noChangingLinkGroup);
  std::set<std::string> articleLinks;
  for (int p = 0; p < 2; ++p) {
    std::set<std::string> other;
    for (const Anchor& anchor : pages[1 - p].anchors) other.insert(anchor.link);
    for (const Anchor& anchor : pages[p].anchors) {
      const bool ofShape = anchor.shape == shape;
      const bool onBoth = other.count(anchor.link) > 0;
      pages[p].isArticle.push_back(ofShape && !onBoth);
      pages[p].isTrap.push_back(ofShape && onBoth);
      if (ofShape && !onBoth) articleLinks.insert(anchor.link);
    }
  }

  const std::optional<Region> region = ChooseRegion(pages, firstIndex);
  if (!region) return Failure(SuggestionFailure::noRegion);

  // The quoting of the article addresses, as most of them are written.
  std::map<std::pair<std::string, std::string>, int> quotings;
  for (std::size_t a = 0; a < pages[0].anchors.size(); ++a) {
    if (pages[0].isArticle[a]) ++quotings[{pages[0].anchors[a].prefix, pages[0].anchors[a].suffix}];
  }
  const auto quoting = std::max_element(quotings.begin(), quotings.end(), [](const auto& a, const auto& b) {
                         return a.second < b.second;
                       })->first;
  if (quoting.second.empty() || quoting.first.find_first_of("\r\n") != std::string::npos) {
    return Failure(SuggestionFailure::noQuoting);
  }

  // What the region gives without include or exclude lines.
  TextList unfiltered[2];
  for (int p = 0; p < 2; ++p) {
    ExtractLinks(urlTemplate, CutByPairs(pages[p].source, region->before, region->after), quoting.first, quoting.second,
                 "", "", unfiltered[p]);
  }
  TextList others;
  for (const TextList& links : unfiltered) {
    for (const std::string& link : links) {
      if (!articleLinks.count(link)) others.push_back(link);
    }
  }

  // Include lines: the longest fixed part of the article shape, then further
  // parts while they reject links that are no articles.
  TextList parts;
  for (const std::string& part : ShapeFixedParts(shape)) {
    if (part.size() < 2) continue;
    if (std::all_of(articleLinks.begin(), articleLinks.end(),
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
  auto passing = [&](const TextList& links) {
    TextList kept;
    for (const std::string& link : links) {
      if (HoldsAll(link, includes)) kept.push_back(link);
    }
    return kept;
  };
  for (TextList left = passing(others); !left.empty(); left = passing(others)) {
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
    if (!bestPart) break;
    includes.push_back(*bestPart);
  }

  // Exclude lines: for each link still left, the shortest fixed part of its
  // own shape that no article address holds.
  TextList excludes;
  std::size_t ownAddresses = 0;
  for (const std::string& link : passing(others)) {
    if (HoldsAny(link, excludes)) continue;
    if (excludes.size() == kMostExcludes) return Failure(SuggestionFailure::linkNotExcludable, {link});
    const std::string* shortest = nullptr;
    const TextList linkParts = ShapeFixedParts(AddressShape(link));
    for (const std::string& part : linkParts) {
      if (part.size() < 2) continue;
      const bool inArticle = std::any_of(articleLinks.begin(), articleLinks.end(),
                                         [&](const std::string& l) { return FindText(l, part) > 0; });
      if (!inArticle && (!shortest || part.size() < shortest->size())) shortest = &part;
    }
    if (shortest) {
      excludes.push_back(*shortest);
      continue;
    }
    // A link of the articles' own shape that both pages show alike (a ranking
    // or a headline inside the feed's block) goes by its own address.
    const std::string own(AddressPath(link));
    const bool inArticle = std::any_of(articleLinks.begin(), articleLinks.end(),
                                       [&](const std::string& l) { return FindText(l, own) > 0; });
    if (own.empty() || inArticle || ++ownAddresses > kMostOwnAddressExcludes) {
      return Failure(SuggestionFailure::linkNotExcludable, {link});
    }
    excludes.push_back(own);
  }

  LinkRuleSuggestion suggestion;
  suggestion.regionBefore = region->before;
  suggestion.regionAfter = region->after;
  suggestion.linkPrefix = quoting.first;
  suggestion.linkSuffix = quoting.second;
  suggestion.includeLines = JoinLines(includes);
  suggestion.excludeLines = JoinLines(excludes);
  // The check: steps 2 and 3 as the run does them give the article links.
  TextList* results[2] = {&suggestion.firstPageLinks, &suggestion.secondPageLinks};
  for (int p = 0; p < 2; ++p) {
    ExtractLinks(urlTemplate, CutByPairs(pages[p].source, suggestion.regionBefore, suggestion.regionAfter),
                 suggestion.linkPrefix, suggestion.linkSuffix, suggestion.excludeLines, suggestion.includeLines,
                 *results[p]);
    TextList expected;
    for (const std::string& link : unfiltered[p]) {
      if (articleLinks.count(link)) expected.push_back(link);
    }
    if (expected.empty() || *results[p] != expected) {
      return Failure(p == 0 ? SuggestionFailure::firstPageLinksDiffer : SuggestionFailure::secondPageLinksDiffer);
    }
  }
  suggestion.found = true;
  suggestion.sampled = suggestion.held = 2;
  return suggestion;
}

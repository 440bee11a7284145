/*
 * Suggests pairs of marker texts that cut one part out of several pages. Before and after
 * candidates are read from runs of touching tags near each target's begin and end, pooled over all
 * pages, and paired. Each pair is ranked by how many pages its first occurrences bracket the
 * target with only markup between, and then the best-ranked pairs are checked by running `accept`
 * on what CutByPairs cuts. FindChainedCutMarkers starts from FindCutMarkers and, when a target is
 * missed, narrows each target's from/to with an outer pair and runs FindCutMarkers again inside
 * it.
 */
#include "suggest/boundary_markers.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "pipeline/marker_cutting.h"
#include "text/ascii.h"
#include "text/text_primitives.h"

namespace {

constexpr std::size_t kEndPoints = 6;     // how many tags a marker may stand away from its target
constexpr std::size_t kTagsInMarker = 4;  // how many tags one marker may join
// Candidates kept on each side, nearest first, of all pages together.
constexpr std::size_t kCandidatesPerSide = 40;
// Pairs whose cuts are checked, at most: each check cleans a cut of every page.
constexpr std::size_t kAcceptTries = 200;
// How many tags before a target an outer marker of a chain may stand, and
// how many outer markers are tried.
constexpr std::ptrdiff_t kOuterReach = 40;
constexpr std::size_t kOuterCandidates = 4;

// "<div class=...>", "<h1 id=...>": a marker that names its element.
bool IsOpeningTagWithIdOrClass(std::string_view marker) {
  // Only one opening tag passes: a closing tag or a second '<' (a run of several tags) is
  // rejected.
  if (marker.size() < 2 || marker[0] != '<' || marker[1] == '/' || marker.find('<', 1) != std::string_view::npos) {
    return false;
  }
  // The leading space keeps attributes such as "data-id=" from counting as an id.
  return FindText(marker, " id=", 1, false) > 0 || FindText(marker, " class=", 1, false) > 0;
}

// `word` must already be lowercase, since only the page side is lowered; `at` must not pass the
// end of `text`.
bool StartsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (AsciiLower(text[at + i]) != word[i]) return false;
  }
  return true;
}

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Nearest first, then shortest; of equal texts the nearest stays.
std::vector<MarkerCandidate> NearestFirst(std::vector<MarkerCandidate> candidates) {
  // Sorting is stable and the dedupe keeps the first copy of each text, so "<p>" found at
  // distances 2 and 0 survives once, with distance 0.
  std::stable_sort(candidates.begin(), candidates.end(), [](const MarkerCandidate& a, const MarkerCandidate& b) {
    return std::pair(a.distance, a.text.size()) < std::pair(b.distance, b.text.size());
  });
  std::vector<MarkerCandidate> unique;
  for (MarkerCandidate& candidate : candidates) {
    if (std::none_of(unique.begin(), unique.end(),
                     [&](const MarkerCandidate& u) { return u.text == candidate.text; })) {
      unique.push_back(std::move(candidate));
    }
  }
  return unique;
}

// Where the farthest after marker of a target can end: the end of the last
// tag it may reach.
std::size_t AfterMarkerLimit(const CutTarget& target) {
  const auto& tags = target.index->Tags();
  const auto next = std::lower_bound(tags.begin(), tags.end(), target.end,
                                     [](const HtmlTag& tag, std::size_t at) { return tag.begin < at; });
  // If the target ends just before tag 10, the limit is the end of tag 20 (10 + 6 + 4); with fewer
  // tags the whole page is open.
  const auto last = static_cast<std::size_t>(next - tags.begin()) + kEndPoints + kTagsInMarker;
  return last < tags.size() ? tags[last].end : target.page.size();
}

}  // namespace

bool OnlyMarkupBetween(std::string_view page, std::size_t from, std::size_t to) {
  to = std::min(to, page.size());
  std::size_t i = from;
  while (i < to) {
    const char c = page[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
      ++i;
    } else if (c == '\xA1' && i + 1 < to && page[i + 1] == '\xA1') {
      i += 2;
    } else if (c == '<') {
      // Script and style blocks go whole when a text is cleaned.
      std::string_view close = ">";
      if (StartsWithIgnoringCase(page, i, "<script")) close = "</script>";
      if (StartsWithIgnoringCase(page, i, "<style")) close = "</style>";
      // For an ordinary tag `close` is ">", so this scans to the tag's first '>'; a script or
      // style runs to its closing tag, and if that close does not end before `to` the range holds
      // text.
      std::size_t end = i + 1;
      while (end + close.size() <= to && !StartsWithIgnoringCase(page, end, close)) ++end;
      if (end + close.size() > to) return false;
      i = end + close.size();
    } else if (c == '&') {
      // An entity needs its ';' within the next 10 bytes and at least two bytes before it:
      // "&nbsp;" has ';' at 5 and steps 6 bytes, while "&;" and "&x;" are rejected.
      const std::size_t semicolon = page.substr(i, std::min<std::size_t>(10, to - i)).find(';');
      if (semicolon == std::string_view::npos || semicolon < 2) return false;
      i += semicolon + 1;
    } else {
      return false;
    }
  }
  // An empty or reversed range also returns true.
  return true;
}

std::vector<MarkerCandidate> BeforeMarkerCandidates(const CutTarget& target) {
  const auto& tags = target.index->Tags();
  const std::string_view page = target.page;
  // Tags a before marker may end with, and their distances.
  std::vector<std::pair<std::size_t, std::size_t>> ends;
  const auto firstAfter = std::lower_bound(tags.begin(), tags.end(), target.begin,
                                           [](const HtmlTag& tag, std::size_t at) { return tag.begin < at; });
  const auto firstAfterIndex = static_cast<std::size_t>(firstAfter - tags.begin());
  // The tag the target starts with may itself end a marker, and it counts as distance 1.
  if (firstAfter != tags.end() && firstAfter->begin == target.begin) ends.emplace_back(firstAfterIndex, 1);
  // Walks back from the tag just before the target (distance 0), stopping at the first tag that
  // overlaps the target or has text between it and the target, after at most kEndPoints tags.
  for (std::size_t m = firstAfterIndex, distance = 0; m-- > 0 && distance < kEndPoints; ++distance) {
    if (tags[m].end > target.begin || !OnlyMarkupBetween(page, tags[m].end, target.begin)) break;
    ends.emplace_back(m, distance);
  }
  std::vector<MarkerCandidate> candidates;
  for (const auto& [m, distance] : ends) {
    // Grows the run backwards from tag m, one tag at a time: with m = 7 it tries starts 7, 6, 5
    // and 4.
    for (std::size_t s = m + 1; s-- > 0 && m - s < kTagsInMarker;) {
      // Every tag in a run must touch the next, so a gap ends the run.
      if (s < m && tags[s].end != tags[s + 1].begin) break;
      const std::string_view text = page.substr(tags[s].begin, tags[m].end - tags[s].begin);
      // Longer runs would hold the same line break, so growing stops here.
      if (HoldsLineBreak(text)) break;
      candidates.push_back({std::string(text), distance});
    }
  }
  return NearestFirst(std::move(candidates));
}

std::vector<MarkerCandidate> AfterMarkerCandidates(const CutTarget& target) {
  const auto& tags = target.index->Tags();
  const std::string_view page = target.page;
  // Tags an after marker may begin with, and their distances.
  std::vector<std::pair<std::size_t, std::size_t>> starts;
  auto next = std::lower_bound(tags.begin(), tags.end(), target.end,
                               [](const HtmlTag& tag, std::size_t at) { return tag.begin < at; });
  // A tag ending exactly at target.end may begin an after marker, at distance 1.
  if (next != tags.begin() && std::prev(next)->end == target.end) {
    starts.emplace_back(static_cast<std::size_t>(std::prev(next) - tags.begin()), 1);
  }
  for (std::size_t m = static_cast<std::size_t>(next - tags.begin()), distance = 0;
       m < tags.size() && distance < kEndPoints; ++m, ++distance) {
    // lower_bound already puts tags[m] at or after target.end, so only the gap needs checking.
    if (!OnlyMarkupBetween(page, target.end, tags[m].begin)) break;
    starts.emplace_back(m, distance);
  }
  std::vector<MarkerCandidate> candidates;
  for (const auto& [m, distance] : starts) {
    for (std::size_t t = m; t < tags.size() && t - m < kTagsInMarker; ++t) {
      if (t > m && tags[t - 1].end != tags[t].begin) break;
      const std::string_view text = page.substr(tags[m].begin, tags[t].end - tags[m].begin);
      if (HoldsLineBreak(text)) break;
      candidates.push_back({std::string(text), distance});
    }
  }
  return NearestFirst(std::move(candidates));
}

std::optional<MarkerPair> FindCutMarkers(const std::vector<CutTarget>& targets,
                                         const std::function<bool(std::size_t target, std::string_view cut)>& accept) {
  const std::size_t count = targets.size();
  std::vector<MarkerCandidate> befores, afters;
  for (const CutTarget& target : targets) {
    // Targets without an index give no candidates but still count in `count`, so they count as
    // misses.
    if (!target.index) continue;
    for (MarkerCandidate& candidate : BeforeMarkerCandidates(target)) befores.push_back(std::move(candidate));
    for (MarkerCandidate& candidate : AfterMarkerCandidates(target)) afters.push_back(std::move(candidate));
  }
  befores = NearestFirst(std::move(befores));
  afters = NearestFirst(std::move(afters));
  // Capped at 40 a side, there are at most 1600 pairs to score.
  if (befores.size() > kCandidatesPerSide) befores.resize(kCandidatesPerSide);
  if (afters.size() > kCandidatesPerSide) afters.resize(kCandidatesPerSide);
  // A strict majority: 3 of 5 targets, or 3 of 4.
  const auto enough = [count](std::size_t held) { return 2 * held > count; };

  struct Pair {
    std::size_t fits, distance;
    bool plain;  // the before marker names no id or class
    std::size_t length, before, after;
  };
  std::vector<Pair> pairs;
  std::vector<std::size_t> cutBegins(count), afterLimits(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    // An after marker is looked for no farther than AfterMarkerLimit and never past the outer
    // pair's end.
    if (targets[i].index) afterLimits[i] = std::min(AfterMarkerLimit(targets[i]), targets[i].to);
  }
  std::vector<char> beforeFits(count);
  for (std::size_t b = 0; b < befores.size(); ++b) {
    std::size_t fitting = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const CutTarget& target = targets[i];
      beforeFits[i] = 0;
      if (!target.index) continue;
      const std::size_t at = FindFromBoundary(target.page.substr(0, target.to), befores[b].text, target.from, true);
      if (at == std::string_view::npos) continue;
      cutBegins[i] = at + befores[b].text.size();
      // With min/max, a marker that ends inside the target (on its first tag) fits as well,
      // provided only markup is skipped.
      beforeFits[i] =
          OnlyMarkupBetween(target.page, std::min(cutBegins[i], target.begin), std::max(cutBegins[i], target.begin));
      fitting += beforeFits[i];
    }
    // A before marker that misses on too many pages cannot give a majority with any after marker.
    if (!enough(fitting)) continue;
    for (std::size_t a = 0; a < afters.size(); ++a) {
      // Misses start with the pages the before marker missed, and the loop stops as soon as a
      // majority is out of reach, so `fits` may come out short only for pairs that would be
      // dropped anyway.
      std::size_t fits = 0, misses = count - fitting;
      for (std::size_t i = 0; i < count && enough(count - misses); ++i) {
        if (!beforeFits[i]) continue;
        const CutTarget& target = targets[i];
        // Searched only as far as an after marker may stand from the target's end.
        const std::size_t at =
            FindFromBoundary(target.page.substr(0, afterLimits[i]), afters[a].text, cutBegins[i], true);
        const bool fit = at != std::string_view::npos &&
                         OnlyMarkupBetween(target.page, std::min(at, target.end), std::max(at, target.end));
        fits += fit;
        misses += !fit;
      }
      if (enough(fits)) {
        pairs.push_back({fits, befores[b].distance + afters[a].distance, !IsOpeningTagWithIdOrClass(befores[b].text),
                         befores[b].text.size() + afters[a].text.size(), b, a});
      }
    }
  }
  std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
    // Most fits first, then the smallest total distance, then a before marker naming an id or
    // class (plain false), then the shortest.
    return std::tie(y.fits, x.distance, x.plain, x.length) < std::tie(x.fits, y.distance, y.plain, y.length);
  });
  std::optional<MarkerPair> best;
  std::size_t tried = 0;
  for (const Pair& pair : pairs) {
    // Pairs are sorted by `fits`, so the loop ends once a pair's fits no longer exceeds the best
    // held count, or after kAcceptTries checks.
    if ((best && pair.fits <= best->heldCount) || ++tried > kAcceptTries) break;
    // `held` starts at zero for every target, so pages without an index stay unheld.
    MarkerPair candidate{befores[pair.before].text, afters[pair.after].text, std::vector<char>(count, 0), 0};
    for (std::size_t i = 0; i < count; ++i) {
      if (!targets[i].index) continue;
      const CutTarget& target = targets[i];
      // CutByPairs sees only [from, to), the outer cut of a chain when there is one.
      const std::string_view part = target.page.substr(0, target.to).substr(target.from);
      candidate.held[i] = accept(i, CutByPairs(part, candidate.before, candidate.after));
      candidate.heldCount += candidate.held[i];
    }
    // Only a strictly larger count replaces `best`, so among equal counts the higher-ranked pair
    // stays.
    if (enough(candidate.heldCount) && (!best || candidate.heldCount > best->heldCount)) best = std::move(candidate);
  }
  return best;
}

std::optional<MarkerPair> FindChainedCutMarkers(
    const std::vector<CutTarget>& targets,
    const std::function<bool(std::size_t target, std::string_view cut)>& accept) {
  std::optional<MarkerPair> best = FindCutMarkers(targets, accept);
  const std::size_t count = targets.size();
  // A single pair that holds everywhere needs no chain.
  if (best && best->heldCount == count) return best;
  // Outer before markers: named opening tags before the targets, those
  // whose first occurrence lies before the most targets first, then those
  // whose first occurrences stand nearest to the targets.
  std::map<std::string, std::pair<std::size_t, std::ptrdiff_t>> before;  // targets, tags away in all
  for (const CutTarget& target : targets) {
    if (!target.index) continue;
    const auto& tags = target.index->Tags();
    const auto next = std::lower_bound(tags.begin(), tags.end(), target.begin,
                                       [](const HtmlTag& tag, std::size_t at) { return tag.begin < at; });
    std::set<std::string> seen;
    // At most kOuterReach tags back from the target, and `seen` counts each text once per page.
    for (auto tag = next; tag != tags.begin() && next - tag < kOuterReach;) {
      --tag;
      const std::string_view text = target.page.substr(tag->begin, tag->end - tag->begin);
      if (!IsOpeningTagWithIdOrClass(text) || HoldsLineBreak(text) || !seen.insert(std::string(text)).second) continue;
      const std::size_t first = FindFromBoundary(target.page, text, 0, true);
      // The outer cut starts at the text's first occurrence, so that occurrence must come before
      // the target.
      if (first >= target.begin) continue;
      const auto firstTag = std::lower_bound(tags.begin(), tags.end(), first,
                                             [](const HtmlTag& t, std::size_t at) { return t.begin < at; });
      auto& [pages, away] = before[std::string(text)];
      ++pages;
      away += next - firstTag;
    }
  }
  std::vector<std::tuple<std::size_t, std::ptrdiff_t, std::string>> ranked;
  for (const auto& [text, found] : before) ranked.emplace_back(found.first, found.second, text);
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    // Most pages first, then the smallest summed distance.
    return std::pair(std::get<0>(b), std::get<1>(a)) < std::pair(std::get<0>(a), std::get<1>(b));
  });
  std::vector<std::pair<std::size_t, std::string>> outer;
  for (auto& [pages, away, text] : ranked) outer.emplace_back(pages, std::move(text));
  if (outer.size() > kOuterCandidates) outer.resize(kOuterCandidates);
  // All outer markers are tried with "</body>" before any is tried with "</html>".
  for (const std::string_view end : {"</body>", "</html>"}) {
    for (const auto& [pages, outerBefore] : outer) {
      // Outer markers come sorted by pages, so the rest cannot do better either.
      if (best && pages <= best->heldCount) break;
      // Each try narrows a copy, so the next outer marker starts again from the original targets.
      std::vector<CutTarget> inside = targets;
      for (CutTarget& target : inside) {
        if (!target.index) continue;
        const std::size_t at = FindFromBoundary(target.page, outerBefore, 0, true);
        // A missing outer marker gives npos, which is above target.begin, so the target is dropped
        // below.
        const std::size_t from = at == std::string_view::npos ? at : at + outerBefore.size();
        const std::size_t to = from > target.begin ? from : FindFromBoundary(target.page, end, from, true);
        if (from > target.begin || to == std::string_view::npos || to < target.end) {
          target.index = nullptr;  // the outer pair does not hold the target here
          continue;
        }
        target.from = from;
        target.to = to;
      }
      // The inner search runs on the same target indexes, so `held` lines up with `targets`.
      std::optional<MarkerPair> inner = FindCutMarkers(inside, accept);
      if (!inner || (best && inner->heldCount <= best->heldCount)) continue;
      // The two lines of each marker put the outer text first, as a chained CutByPairs reads them.
      inner->before = outerBefore + "\r\n" + inner->before;
      inner->after = std::string(end) + "\r\n" + inner->after;
      best = std::move(inner);
    }
  }
  return best;
}

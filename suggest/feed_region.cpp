#include "suggest/feed_region.h"

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>

#include "text/gbk_text.h"
#include "text/text_primitives.h"

namespace {

constexpr std::size_t kNearCandidates = 40;  // distinct tags tried on each side of the feed
constexpr std::size_t kFarCandidates = 8;    // distinct tags of the page's end, to close a chain's first cut
constexpr std::size_t kLongestMarker = 200;  // bytes: longer tags make no marker anyone would read

// A marker text and where it stands in each page (every occurrence, in order).
struct Candidate {
  std::string text;
  std::vector<std::size_t> at[2];
};

std::vector<std::size_t> Occurrences(std::string_view page, std::string_view text) {
  std::vector<std::size_t> found;
  for (std::size_t at = FindFromBoundary(page, text, 0, true); at != std::string_view::npos;
       at = FindFromBoundary(page, text, at + CharLengthAt(page, at), true)) {
    found.push_back(at);
  }
  return found;
}

std::optional<std::size_t> FirstFrom(const std::vector<std::size_t>& at, std::size_t from) {
  const auto found = std::lower_bound(at.begin(), at.end(), from);
  if (found == at.end()) return std::nullopt;
  return *found;
}

bool NamesIdOrClass(std::string_view tag) {
  return FindText(tag, "id=", 1, false) > 0 || FindText(tag, "class=", 1, false) > 0;
}

// Counts of one page's anchors inside a cut, by kind: articles, traps, and
// others, of which a further link to an article ("Read more") is none.
class AnchorCounts {
 public:
  AnchorCounts(const ListingPageView& page, const std::vector<char>& isArticle, const std::vector<char>& isTrap,
               const std::set<std::string_view>& articleLinks)
      : page_(page) {
    articles_.push_back(0);
    traps_.push_back(0);
    others_.push_back(0);
    for (std::size_t a = 0; a < page.anchors.size(); ++a) {
      articles_.push_back(articles_.back() + static_cast<std::size_t>(isArticle[a]));
      traps_.push_back(traps_.back() + static_cast<std::size_t>(isTrap[a]));
      const bool other = !isArticle[a] && !isTrap[a] && !articleLinks.count(page.anchors[a].link);
      others_.push_back(others_.back() + static_cast<std::size_t>(other));
    }
  }
  std::size_t Articles() const { return articles_.back(); }
  // Articles, traps and other anchors wholly inside [begin, end).
  std::tuple<std::size_t, std::size_t, std::size_t> Inside(std::size_t begin, std::size_t end) const {
    const auto& anchors = page_.anchors;
    const auto byBegin = [](const ListingAnchor& anchor, std::size_t at) { return anchor.begin < at; };
    const auto first =
        static_cast<std::size_t>(std::lower_bound(anchors.begin(), anchors.end(), begin, byBegin) - anchors.begin());
    auto last =
        static_cast<std::size_t>(std::lower_bound(anchors.begin(), anchors.end(), end, byBegin) - anchors.begin());
    if (last > first && anchors[last - 1].end > end) --last;
    if (last <= first) return {0, 0, 0};
    return {articles_[last] - articles_[first], traps_[last] - traps_[first], others_[last] - others_[first]};
  }

 private:
  const ListingPageView& page_;
  std::vector<std::size_t> articles_, traps_, others_;  // prefix sums
};

// Distinct single tags of the first page, one line each, short enough, and
// naming no address: the links and pictures of a page change from day to day.
void AddTag(std::vector<Candidate>& candidates, std::string_view text) {
  if (text.size() > kLongestMarker || text.find_first_of("\r\n") != std::string_view::npos) return;
  if (FindText(text, "href=", 1, false) > 0 || FindText(text, "src=", 1, false) > 0) return;
  if (std::none_of(candidates.begin(), candidates.end(), [&](const Candidate& c) { return c.text == text; })) {
    candidates.push_back({std::string(text), {}});
  }
}

}  // namespace

std::vector<FeedRegion> FeedRegions(const ListingPageView (&pages)[2], const ListingFeed& feed, std::size_t most) {
  std::set<std::string_view> articleLinks;
  for (int p = 0; p < 2; ++p) {
    for (std::size_t a = 0; a < pages[p].anchors.size(); ++a) {
      if (feed.isArticle[p][a]) articleLinks.insert(pages[p].anchors[a].link);
    }
  }
  const AnchorCounts counts[2] = {{pages[0], feed.isArticle[0], feed.isTrap[0], articleLinks},
                                  {pages[1], feed.isArticle[1], feed.isTrap[1], articleLinks}};
  if (counts[0].Articles() == 0) return {};
  std::size_t first = std::string_view::npos, last = 0;
  for (std::size_t a = 0; a < pages[0].anchors.size(); ++a) {
    if (!feed.isArticle[0][a]) continue;
    first = std::min(first, pages[0].anchors[a].begin);
    last = std::max(last, pages[0].anchors[a].end);
  }
  const std::string_view page = pages[0].source;
  const auto& tags = pages[0].index->Tags();
  std::vector<Candidate> befores, afters;
  for (std::size_t m = tags.size(); m-- > 0 && befores.size() < kNearCandidates;) {
    if (tags[m].end <= first) AddTag(befores, page.substr(tags[m].begin, tags[m].end - tags[m].begin));
  }
  for (std::size_t m = 0; m < tags.size() && afters.size() < kNearCandidates; ++m) {
    if (tags[m].begin >= last) AddTag(afters, page.substr(tags[m].begin, tags[m].end - tags[m].begin));
  }
  const std::size_t nearAfters = afters.size();
  for (std::size_t m = tags.size(), far = 0; m-- > 0 && far < kFarCandidates && tags[m].begin >= last; ++far) {
    AddTag(afters, page.substr(tags[m].begin, tags[m].end - tags[m].begin));
  }
  for (std::vector<Candidate>* side : {&befores, &afters}) {
    for (Candidate& candidate : *side) {
      for (int p = 0; p < 2; ++p) candidate.at[p] = Occurrences(pages[p].source, candidate.text);
    }
  }
  // The second page must hold when it confirms the feed; otherwise holding
  // on it only counts.
  const bool secondRequired = feed.confirmed;
  const bool secondCounts = counts[1].Articles() > 0;

  // The markers by candidate: a chain's first pair, then the pair that cuts the feed.
  struct Markers {
    const Candidate *outerBefore, *outerAfter, *before, *after;
  };
  struct Scored {
    std::size_t misses, traps, others, lines;
    bool plain;
    std::size_t length;
    Markers markers;
  };
  std::vector<Scored> scored;
  // Scores the cut [begin[p], end[p]) of each page (nullopt where a marker is missing).
  const auto consider = [&](const std::optional<std::size_t>(&begin)[2], const std::optional<std::size_t>(&end)[2],
                            const Markers& markers) {
    const std::size_t lines = markers.outerBefore ? 2 : 1;
    std::size_t length = markers.before->text.size() + markers.after->text.size();
    if (markers.outerBefore) length += markers.outerBefore->text.size() + markers.outerAfter->text.size();
    Scored score{0, 0, 0, lines, !NamesIdOrClass(markers.before->text), length, markers};
    for (int p = 0; p < 2; ++p) {
      if (p == 1 && !secondCounts) break;
      const bool holds =
          begin[p] && end[p] && std::get<0>(counts[p].Inside(*begin[p], *end[p])) == counts[p].Articles();
      if (!holds) {
        if (p == 0 || secondRequired) return;
        ++score.misses;
        continue;
      }
      const auto [articles, traps, others] = counts[p].Inside(*begin[p], *end[p]);
      score.traps += traps;
      score.others += others;
    }
    scored.push_back(score);
  };

  // One pair.
  for (const Candidate& before : befores) {
    std::optional<std::size_t> begin[2];
    for (int p = 0; p < 2; ++p) {
      if (!before.at[p].empty()) begin[p] = before.at[p].front() + before.text.size();
    }
    for (const Candidate& after : afters) {
      std::optional<std::size_t> end[2];
      for (int p = 0; p < 2; ++p) {
        if (begin[p]) end[p] = FirstFrom(after.at[p], *begin[p]);
      }
      consider(begin, end, {nullptr, nullptr, &before, &after});
    }
  }
  // A chain: the first pair reaches past the feed as far as it can, the
  // second cuts the feed inside it.
  for (const Candidate& outerBefore : befores) {
    std::optional<std::size_t> outerBegin[2];
    for (int p = 0; p < 2; ++p) {
      if (!outerBefore.at[p].empty()) outerBegin[p] = outerBefore.at[p].front() + outerBefore.text.size();
    }
    if (!outerBegin[0]) continue;
    const Candidate* outerAfter = nullptr;
    std::size_t farthest = 0;
    for (const Candidate& after : afters) {
      const auto at = FirstFrom(after.at[0], *outerBegin[0]);
      if (at && *at > farthest) {
        farthest = *at;
        outerAfter = &after;
      }
    }
    if (!outerAfter) continue;
    std::optional<std::size_t> outerEnd[2];
    for (int p = 0; p < 2; ++p) {
      if (outerBegin[p]) outerEnd[p] = FirstFrom(outerAfter->at[p], *outerBegin[p]);
    }
    // The same text again is the case in point: its next copy.
    for (const Candidate& before : befores) {
      std::optional<std::size_t> begin[2];
      for (int p = 0; p < 2; ++p) {
        if (!outerEnd[p]) continue;
        const auto at = FirstFrom(before.at[p], *outerBegin[p]);
        if (at && *at + before.text.size() <= *outerEnd[p]) begin[p] = *at + before.text.size();
      }
      if (!begin[0]) continue;
      for (std::size_t a = 0; a < nearAfters; ++a) {
        const Candidate& after = afters[a];
        std::optional<std::size_t> end[2];
        for (int p = 0; p < 2; ++p) {
          if (!begin[p]) continue;
          const auto at = FirstFrom(after.at[p], *begin[p]);
          if (at && *at + after.text.size() <= *outerEnd[p]) end[p] = at;
        }
        consider(begin, end, {&outerBefore, outerAfter, &before, &after});
      }
    }
  }
  std::stable_sort(scored.begin(), scored.end(), [](const Scored& x, const Scored& y) {
    return std::tie(x.misses, x.traps, x.others, x.lines, x.plain, x.length) <
           std::tie(y.misses, y.traps, y.others, y.lines, y.plain, y.length);
  });
  std::vector<FeedRegion> regions;
  for (const Scored& score : scored) {
    if (regions.size() == most) break;
    const Markers& m = score.markers;
    regions.push_back(m.outerBefore ? FeedRegion{m.outerBefore->text + "\r\n" + m.before->text,
                                                 m.outerAfter->text + "\r\n" + m.after->text}
                                    : FeedRegion{m.before->text, m.after->text});
  }
  return regions;
}

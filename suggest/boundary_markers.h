// Marker texts taken from tag boundaries: the texts a person would pick from a
// page's source to cut out one part of it with CutByPairs.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suggest/html_element_index.h"

// One page and the part of it that the markers should cut: [begin, end). A
// target without an index is a page where that part was not found: no pair
// holds on it.
struct CutTarget {
  std::string_view page;
  const HtmlElementIndex* index = nullptr;
  std::size_t begin = 0, end = 0;
  // The part of the page the markers are sought in: the cut of an outer
  // pair of a chain (the end of its before marker, its after marker).
  std::size_t from = 0, to = std::string_view::npos;
};

struct MarkerPair {
  std::string before, after;
  std::vector<char> held;  // per target: the pair cut a text that `accept` took
  std::size_t heldCount = 0;
};

// True when [from, to) of `page` holds nothing a cleaned text would keep: only
// white space (the full-width space included), tags and character entities.
bool OnlyMarkupBetween(std::string_view page, std::size_t from, std::size_t to);

// A marker text and how many tags lie between it and its target: 0 for the
// tag right beside the target, 1 for the one after that (or for the tag the
// target itself begins or ends with), and so on.
struct MarkerCandidate {
  std::string text;
  std::size_t distance = 0;
};

// Candidate markers read from the target's page, nearest first, then
// shortest. A before marker is a run of whole tags on one line that ends at
// most a few tags before the target (only markup between), or with the tag the
// target begins with; an after marker likewise around the target's end. They
// never hold a line break, so each fits one line of a marker box.
std::vector<MarkerCandidate> BeforeMarkerCandidates(const CutTarget& target);
std::vector<MarkerCandidate> AfterMarkerCandidates(const CutTarget& target);

// The pair of candidates (read from every target's page) that holds on the
// most targets: it cuts with CutByPairs a text that `accept(i, cut)` takes for
// target i. Among pairs that hold alike, the nearest, then one whose before
// marker is an opening tag naming an id or class, then the shortest. Pairs
// whose first occurrences fall beside a target (text between them and the
// target) are skipped before `accept` is asked. nullopt when no pair holds on
// more than half of the targets.
std::optional<MarkerPair> FindCutMarkers(const std::vector<CutTarget>& targets,
                                         const std::function<bool(std::size_t target, std::string_view cut)>& accept);

// FindCutMarkers, and where its pair misses some target, chains of two pairs
// (before and after each two lines, cut one inside the other as CutByPairs
// does): an outer pair of an opening tag that names an id or class, standing
// a few dozen tags before the target, and the page's "</body>" or "</html>",
// and an inner pair whose first occurrences after the outer before marker
// bracket the target though they also stand earlier in the page. The chain
// is taken when it holds on more targets than the single pair.
std::optional<MarkerPair> FindChainedCutMarkers(
    const std::vector<CutTarget>& targets, const std::function<bool(std::size_t target, std::string_view cut)>& accept);

#include "suggest/next_page_suggestion.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "pipeline/next_page_link.h"
#include "text/ascii.h"

namespace {

// A next-page text longer than this is a sentence, not a link label.
constexpr std::size_t kMaxTextBytes = 24;
// What an address may add to its article's own to be a further page of it.
constexpr std::size_t kMaxAddedBytes = 24;

// The article's address without its extension: "…/12.html" → "…/12". An
// address that ends in "/" loses it, and one with a query keeps all.
std::string_view AddressStem(std::string_view address) {
  if (address.find('?') != std::string_view::npos) return address;
  if (address.ends_with('/')) return address.substr(0, address.size() - 1);
  const std::size_t slash = address.rfind('/');
  const std::size_t dot = address.rfind('.');
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) return address.substr(0, dot);
  return address;
}

struct FurtherPage {
  std::string shape;  // what it adds to the stem, each digit run as "9"
  std::uint64_t number = 0;
};

// What `next` adds to the article's address, when it is a further page of it.
std::optional<FurtherPage> FurtherPageOf(std::string_view article, std::string_view next) {
  const std::string_view stem = AddressStem(article);
  if (next == article || !next.starts_with(stem)) return std::nullopt;
  const std::string_view added = next.substr(stem.size());
  if (added.empty() || added.size() > kMaxAddedBytes || std::ranges::none_of(added, IsAsciiDigit)) return std::nullopt;
  FurtherPage page;
  bool numberRead = false;
  for (std::size_t i = 0; i < added.size();) {
    if (!IsAsciiDigit(added[i])) {
      page.shape += added[i++];
      continue;
    }
    page.shape += '9';
    std::uint64_t value = 0;
    for (; i < added.size() && IsAsciiDigit(added[i]); ++i) {
      value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(added[i] - '0'),
                                      std::numeric_limits<std::uint32_t>::max());
    }
    if (!numberRead) page.number = value;
    numberRead = true;
  }
  return page;
}

// Whether a link's text says "next" ("下一页", "下页", "Next »", ">"): between
// texts on as many pages, such as "下一页" and "末页" on two-page articles,
// the one that reads on page after page.
bool SaysNext(std::string_view text) {
  constexpr std::string_view kNextGbk = "\xCF\xC2";  // 下
  const std::string lower = AsciiLowered(text);
  return text.find(kNextGbk) != std::string_view::npos || lower.find("next") != std::string::npos ||
         text.find('>') != std::string_view::npos;
}

}  // namespace

std::string SuggestBodyNextPage(const std::vector<ArticlePage>& pages, std::string_view excludeLines,
                                std::string_view includeLines) {
  // (text, shape) → on how many pages it was the link to the next page.
  std::map<std::pair<std::string, std::string>, std::size_t> votes;
  std::size_t arrived = 0;
  for (const ArticlePage& page : pages) {
    if (page.source.empty()) continue;
    ++arrived;
    struct Candidate {
      std::string text, shape;
      std::uint64_t number;
    };
    std::vector<Candidate> candidates;
    for (const TextLink& link : PageLinks(page.source)) {
      if (link.text.empty() || link.text.size() > kMaxTextBytes || std::ranges::any_of(link.text, IsAsciiDigit))
        continue;
      const std::string next = NextPageAddress(page.address, link.href, excludeLines, includeLines);
      if (next.empty()) continue;
      if (std::optional<FurtherPage> further = FurtherPageOf(page.address, next)) {
        candidates.push_back({link.text, std::move(further->shape), further->number});
      }
    }
    if (candidates.empty()) continue;
    const std::uint64_t lowest =
        std::ranges::min_element(candidates, {}, [](const Candidate& c) { return c.number; })->number;
    std::set<std::pair<std::string, std::string>> voted;  // one vote per page
    for (Candidate& candidate : candidates) {
      if (candidate.number != lowest) continue;
      auto key = std::make_pair(std::move(candidate.text), std::move(candidate.shape));
      if (voted.insert(key).second) ++votes[key];
    }
  }
  const auto best = std::ranges::max_element(
      votes, {}, [](const auto& entry) { return std::make_pair(entry.second, SaysNext(entry.first.first)); });
  if (best == votes.end() || best->second < 2 || best->second * 4 < arrived) return {};
  return best->first.first;
}

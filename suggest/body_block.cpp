#include "suggest/body_block.h"

#include <algorithm>
#include <vector>

namespace {

// A block nested in the body holds at least a short paragraph.
constexpr long long kNestedParagraphBytes = 20;

bool IsOneOf(std::string_view tag, std::initializer_list<std::string_view> tags) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Elements whose text belongs to the block around them.
bool IsParagraphOrInline(std::string_view tag) {
  return IsOneOf(tag, {"p", "span", "strong", "b", "em", "i", "u", "font", "big", "small", "sub", "sup", "code", "br",
                       "blockquote", "pre", "img"});
}

bool IsIgnored(std::string_view tag) {
  return IsOneOf(tag, {"script", "style", "noscript", "head", "title", "select", "option", "textarea", "template"});
}

}  // namespace

std::optional<ByteRange> FindBodyRange(std::string_view page, const HtmlElementIndex& index) {
  const auto& elements = index.Elements();
  const std::size_t count = elements.size();
  // One pass in document order, parents before children.
  std::vector<int> block(count, -1);       // the block an element's text counts for
  std::vector<int> blockChild(count, -1);  // the child of that block the element lies in
  std::vector<int> link(count, -1);        // the link the element lies in
  std::vector<char> ignored(count, 0);
  for (std::size_t e = 0; e < count; ++e) {
    const HtmlElement& element = elements[e];
    const int parent = element.parent;
    const int self = static_cast<int>(e);
    const auto p = static_cast<std::size_t>(parent);
    ignored[e] = IsIgnored(element.tag) || (parent >= 0 && ignored[p]);
    link[e] = element.tag == "a" ? self : parent >= 0 ? link[p] : -1;
    if (parent >= 0 && IsParagraphOrInline(element.tag)) {
      block[e] = block[p];
      blockChild[e] = block[p] == parent ? self : blockChild[p];
    } else {
      block[e] = self;
    }
  }
  // Text outside links counts for its block; link text counts against the
  // block that holds the link.
  std::vector<long long> score(count, 0);
  for (const HtmlTextRun& run : index.Texts()) {
    if (run.parent < 0) continue;
    const auto p = static_cast<std::size_t>(run.parent);
    if (ignored[p]) continue;
    const long long bytes = static_cast<long long>(VisibleTextBytes(page.substr(run.begin, run.end - run.begin)));
    if (bytes == 0) continue;
    if (link[p] < 0) {
      score[static_cast<std::size_t>(block[p])] += bytes;
      continue;
    }
    const int holder = elements[static_cast<std::size_t>(link[p])].parent;
    if (holder >= 0) score[static_cast<std::size_t>(block[static_cast<std::size_t>(holder)])] -= bytes;
  }
  const auto best = std::max_element(score.begin(), score.end());
  if (best == score.end() || *best <= 0) return std::nullopt;
  const int chosen = static_cast<int>(best - score.begin());

  // Text in blocks nested below the chosen one (a group of paragraphs in a
  // div of its own) belongs to the body when it is mostly not link text; a
  // list of related links nested there does not.
  std::vector<long long> textIn(count, 0), linkIn(count, 0);
  for (const HtmlTextRun& run : index.Texts()) {
    if (run.parent < 0) continue;
    const auto p = static_cast<std::size_t>(run.parent);
    if (ignored[p]) continue;
    const auto bytes = static_cast<long long>(VisibleTextBytes(page.substr(run.begin, run.end - run.begin)));
    (link[p] < 0 ? textIn : linkIn)[p] += bytes;
  }
  for (std::size_t e = count; e-- > 1;) {
    const int parent = elements[e].parent;
    if (parent < 0) continue;
    textIn[static_cast<std::size_t>(parent)] += textIn[e];
    linkIn[static_cast<std::size_t>(parent)] += linkIn[e];
  }

  ByteRange range{page.size(), 0};
  for (std::size_t e = static_cast<std::size_t>(chosen) + 1; e < count; ++e) {
    const HtmlElement& child = elements[e];
    if (child.parent != chosen || block[e] != static_cast<int>(e) || ignored[e]) continue;
    if (textIn[e] < kNestedParagraphBytes || textIn[e] <= 2 * linkIn[e]) continue;
    range.begin = std::min(range.begin, child.openBegin);
    range.end = std::max(range.end, std::max(child.closeEnd, child.openEnd));
  }
  for (const HtmlTextRun& run : index.Texts()) {
    if (run.parent < 0) continue;
    const auto p = static_cast<std::size_t>(run.parent);
    if (ignored[p] || link[p] >= 0 || block[p] != chosen) continue;
    if (VisibleTextBytes(page.substr(run.begin, run.end - run.begin)) == 0) continue;
    std::size_t begin = run.begin, end = run.end;
    if (run.parent != chosen) {
      const HtmlElement& child = elements[static_cast<std::size_t>(blockChild[p])];
      begin = child.openBegin;
      end = std::max(child.closeEnd, child.openEnd);
    }
    range.begin = std::min(range.begin, begin);
    range.end = std::max(range.end, end);
  }
  if (range.end <= range.begin) return std::nullopt;
  return range;
}

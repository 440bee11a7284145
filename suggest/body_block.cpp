#include "suggest/body_block.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "text/gbk_codec.h"
#include "text/gbk_text.h"

namespace {

// A block's own text is prose from this many visible bytes on when it holds
// sentence punctuation, and from kLongProseBytes on in any case.
constexpr long long kShortestProseBytes = 25;
constexpr long long kLongProseBytes = 80;
// A block nested in the body holds at least a short paragraph.
constexpr long long kNestedParagraphBytes = 20;
// Prose blocks beside the heart join it when they hold at least this share
// of its prose together (a byline or a breadcrumb does not).
constexpr long long kShareOfHeart = 10;
// How far above the heart of the body the body's element may lie.
constexpr int kLevelsAboveHeart = 4;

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

// Whether a GBK text holds a mark that ends or splits a sentence: a
// full-width one, or an ASCII one followed by a space (not "3.5", "a.com").
bool HoldsSentencePunctuation(std::string_view text) {
  static const std::string kWide[] = {Utf8ToGbk("，"), Utf8ToGbk("。"), Utf8ToGbk("！"),
                                      Utf8ToGbk("？"), Utf8ToGbk("；"), Utf8ToGbk("、")};
  for (std::size_t i = 0; i < text.size(); i += CharLengthAt(text, i)) {
    const char c = text[i];
    const bool spaceAfter = i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\n' || text[i + 1] == '\r';
    if ((c == ',' || c == '.' || c == '!' || c == '?') && spaceAfter) return true;
    if (static_cast<unsigned char>(c) < 0x80) continue;
    for (const std::string& mark : kWide) {
      if (text.substr(i, mark.size()) == mark) return true;
    }
  }
  return false;
}

}  // namespace

std::optional<ByteRange> FindBodyRange(std::string_view page, const HtmlElementIndex& index, std::size_t notBefore) {
  const auto& elements = index.Elements();
  const std::size_t count = elements.size();
  // One pass in document order, parents before children.
  std::vector<int> block(count, -1);  // the block an element's text counts for
  std::vector<int> link(count, -1);   // the link the element lies in
  std::vector<char> ignored(count, 0);
  for (std::size_t e = 0; e < count; ++e) {
    const HtmlElement& element = elements[e];
    const int parent = element.parent;
    const auto p = static_cast<std::size_t>(parent);
    ignored[e] = IsIgnored(element.tag) || (parent >= 0 && ignored[p]);
    link[e] = element.tag == "a" ? static_cast<int>(e) : parent >= 0 ? link[p] : -1;
    block[e] = parent >= 0 && IsParagraphOrInline(element.tag) ? block[p] : static_cast<int>(e);
  }
  // Each block's own text outside links and whether it is punctuated; each
  // element's text outside links and its link text.
  std::vector<long long> own(count, 0), text(count, 0), links(count, 0);
  std::vector<char> punctuated(count, 0);
  for (const HtmlTextRun& run : index.Texts()) {
    if (run.parent < 0) continue;
    const auto p = static_cast<std::size_t>(run.parent);
    if (ignored[p]) continue;
    const std::string_view runText = page.substr(run.begin, run.end - run.begin);
    const auto bytes = static_cast<long long>(VisibleTextBytes(runText));
    if (bytes == 0) continue;
    if (link[p] >= 0) {
      links[p] += bytes;
      continue;
    }
    text[p] += bytes;
    const auto b = static_cast<std::size_t>(block[p]);
    own[b] += bytes;
    if (!punctuated[b]) punctuated[b] = HoldsSentencePunctuation(runText);
  }
  // The block whose own text, less the text of the links it holds, is the
  // most: the heart of the body.
  std::vector<long long> score(count, 0);
  for (std::size_t e = 0; e < count; ++e) score[e] = own[e];
  for (std::size_t e = 0; e < count; ++e) {
    if (links[e] == 0 || ignored[e]) continue;
    const int holder = elements[static_cast<std::size_t>(link[e])].parent;
    if (holder >= 0) score[static_cast<std::size_t>(block[static_cast<std::size_t>(holder)])] -= links[e];
  }
  const auto heart = std::max_element(score.begin(), score.end());
  if (heart == score.end() || *heart <= 0) return std::nullopt;
  const auto h = static_cast<std::size_t>(heart - score.begin());

  // Prose blocks at about the heart's depth (paragraphs a template splits over
  // sibling blocks), and all text and link text, inside each element.
  const int depth = elements[h].depth;
  std::vector<long long> prose(count, 0);
  for (std::size_t e = 0; e < count; ++e) {
    const bool isProse = own[e] >= kLongProseBytes || (own[e] >= kShortestProseBytes && punctuated[e]);
    if (isProse && !ignored[e] && std::abs(elements[e].depth - depth) <= 1) prose[e] = own[e];
  }
  for (std::size_t e = count; e-- > 1;) {
    const int parent = elements[e].parent;
    if (parent < 0) continue;
    const auto p = static_cast<std::size_t>(parent);
    prose[p] += prose[e];
    text[p] += text[e];
    links[p] += links[e];
  }
  // The body element: the heart, or an element a few levels above it whose
  // further prose blocks outweigh the links its children with prose bring.
  // (Children without prose stand beside the body: the range leaves them out
  // at either end.)
  const auto linksBesideProse = [&](std::size_t a) {
    long long sum = 0;
    for (std::size_t e = a + 1; e < count && elements[e].openBegin < elements[a].closeEnd; ++e) {
      if (elements[e].parent == static_cast<int>(a) && prose[e] > 0) sum += links[e];
    }
    return sum;
  };
  std::size_t chosen = h;
  long long chosenLinks = links[h];
  for (int up = 0, e = elements[h].parent; up < kLevelsAboveHeart && e >= 0;
       ++up, e = elements[static_cast<std::size_t>(e)].parent) {
    const auto a = static_cast<std::size_t>(e);
    const long long aLinks = linksBesideProse(a);
    const long long added = prose[a] - prose[chosen];
    if (added >= prose[h] / kShareOfHeart && added > aLinks - chosenLinks) {
      chosen = a;
      chosenLinks = aLinks;
    }
  }
  const HtmlElement& body = elements[chosen];
  const bool headlineInside = notBefore > body.openEnd && notBefore <= body.closeBegin;

  ByteRange range{page.size(), 0};
  const auto take = [&](std::size_t begin, std::size_t end) {
    if (headlineInside && begin < notBefore) return;
    range.begin = std::min(range.begin, begin);
    range.end = std::max(range.end, end);
  };
  // From the first to the last child that holds more prose than link text,
  // or, in the heart itself, text of its own.
  for (std::size_t e = chosen + 1; e < count && elements[e].openBegin < body.closeEnd; ++e) {
    const HtmlElement& child = elements[e];
    if (child.parent != static_cast<int>(chosen) || ignored[e]) continue;
    bool holdsBody = prose[e] > links[e];
    if (chosen == h) {
      // The heart's paragraphs, and blocks nested in it holding a paragraph's worth, at most a third of it links.
      holdsBody = block[e] == static_cast<int>(h) ? text[e] > links[e]
                                                  : text[e] >= kNestedParagraphBytes && text[e] > 2 * links[e];
    }
    if (holdsBody) take(child.openBegin, std::max(child.closeEnd, child.openEnd));
  }
  if (chosen == h) {
    for (const HtmlTextRun& run : index.Texts()) {
      if (run.parent != static_cast<int>(h)) continue;
      if (VisibleTextBytes(page.substr(run.begin, run.end - run.begin)) > 0) take(run.begin, run.end);
    }
  }
  if (range.end <= range.begin) return std::nullopt;
  return range;
}

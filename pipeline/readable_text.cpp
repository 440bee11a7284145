#include "pipeline/readable_text.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "pipeline/character_references.h"
#include "pipeline/markup_scanner.h"
#include "text/ascii.h"
#include "text/gbk_codec.h"
#include "text/stand_in_table.h"
#include "text/utf8.h"

namespace {

// Elements a browser shows on lines of their own (the cells of a table too,
// so that they are not run together), in the order of their names.
constexpr std::string_view kBlockElements[] = {
    "address", "article",   "aside",  "blockquote", "body",    "caption",  "center",     "dd",     "details",
    "dialog",  "dir",       "div",    "dl",         "dt",      "fieldset", "figcaption", "figure", "footer",
    "form",    "h1",        "h2",     "h3",         "h4",      "h5",       "h6",         "header", "hgroup",
    "hr",      "html",      "legend", "li",         "listing", "main",     "menu",       "nav",    "ol",
    "p",       "plaintext", "pre",    "search",     "section", "summary",  "table",      "tbody",  "td",
    "tfoot",   "th",        "thead",  "tr",         "ul",      "xmp",
};
static_assert(std::ranges::is_sorted(kBlockElements));

enum class TagEffect { none, lineBreak, blockEdge };

// What a tag ("<name …>", "</name>", "<name/>") does to the text.
TagEffect EffectOf(std::string_view tag) {
  std::size_t begin = 1;
  if (begin < tag.size() && tag[begin] == '/') ++begin;
  std::size_t end = begin;
  while (end < tag.size() && (IsAsciiLetter(tag[end]) || IsAsciiDigit(tag[end]))) ++end;
  constexpr std::size_t kLongestName = 10;  // "blockquote", "figcaption", "plaintext"
  if (end == begin || end - begin > kLongestName) return TagEffect::none;
  const std::string name = AsciiLowered(tag.substr(begin, end - begin));
  if (name == "br") return TagEffect::lineBreak;
  return std::ranges::binary_search(kBlockElements, name) ? TagEffect::blockEdge : TagEffect::none;
}

// The white space of HTML and the vertical tab, as the tidying of line breaks
// counts white space.
bool IsBlank(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return IsAsciiSpace(c); });
}

// What a decoded reference puts into a GBK text: spaces as " ", invisible
// characters left out, the rest converted (stand-ins for what GBK lacks).
std::string GbkOfDecoded(std::string_view utf8, StandInTable* standIns) {
  std::string adjusted;
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Character character = Utf8CharacterAt(utf8, at);
    const std::size_t length = std::max<std::size_t>(character.length, 1);
    const char32_t c = character.codePoint;
    if (c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F) {
      adjusted += ' ';
    } else if (c == 0xAD || (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF) {
      // a soft hyphen, zero-width spaces and joiners: nothing to read
    } else {
      adjusted.append(utf8, at, length);
    }
    at += length;
  }
  return standIns != nullptr ? Utf8ToGbk(adjusted, *standIns) : Utf8ToGbk(adjusted);
}

// Walks the html in order: `onText` for text as written (between markup and
// references), `onReference` for each reference candidate, `onTag` for each
// tag. Script and style blocks give nothing.
template <typename OnText, typename OnReference, typename OnTag>
void WalkHtml(std::string_view html, OnText&& onText, OnReference&& onReference, OnTag&& onTag) {
  const auto text = [&](std::size_t begin, std::size_t end) {
    const std::string_view piece = html.substr(0, end);
    for (std::size_t at = begin; at < end;) {
      const std::size_t amp = piece.find('&', at);
      if (amp == std::string_view::npos) break;
      const std::size_t length = ReferenceCandidateLength(piece, amp);
      if (length == 0) {
        at = amp + 1;
        continue;
      }
      if (amp > begin) onText(html.substr(begin, amp - begin));
      onReference(html.substr(amp, length));
      begin = at = amp + length;
    }
    if (end > begin) onText(html.substr(begin, end - begin));
  };
  std::size_t copied = 0;  // the bytes before this are walked
  ScanMarkup(html, EntityMatches::leftOut, [&](const MarkupMatch& match) {
    text(copied, match.begin);
    if (match.kind == MarkupMatch::Kind::tag) onTag(html.substr(match.begin, match.end - match.begin));
    copied = match.end;
  });
  text(copied, html.size());
}

}  // namespace

std::string ReadableText(std::string_view html, StandInTable* standIns) {
  // First the distinct references, decoded in one go; then the text.
  std::vector<std::string_view> candidates;
  std::unordered_map<std::string_view, std::size_t> indexOf;
  const auto nothing = [](auto) {};
  WalkHtml(
      html, nothing,
      [&](std::string_view candidate) {
        if (indexOf.try_emplace(candidate, candidates.size()).second) candidates.push_back(candidate);
      },
      nothing);
  std::vector<std::string> decoded = DecodeReferenceCandidates(candidates);
  for (std::string& text : decoded) text = GbkOfDecoded(text, standIns);

  std::string out;
  out.reserve(html.size());
  bool blockEdge = false;  // a block began or ended since the last text
  bool hasText = false;    // something but white space was written
  const auto startLine = [&] {
    if (blockEdge && hasText && !out.empty() && out.back() != '\n') out += "\r\n";
    blockEdge = false;
    hasText = true;
  };
  WalkHtml(
      html,
      [&](std::string_view text) {
        if (!IsBlank(text)) startLine();
        out += text;
      },
      [&](std::string_view candidate) {
        startLine();
        out += decoded[indexOf.at(candidate)];
      },
      [&](std::string_view tag) {
        const TagEffect effect = EffectOf(tag);
        if (effect == TagEffect::lineBreak) {
          out += "\r\n";
          blockEdge = false;
        } else if (effect == TagEffect::blockEdge) {
          blockEdge = true;
        }
      });
  return out;
}

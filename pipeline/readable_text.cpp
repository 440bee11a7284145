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
  if (end == begin || end - begin > 10) return TagEffect::none;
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

// A piece of the text, in order: text as written, a reference, or the effect of a tag.
struct Piece {
  enum class Kind { text, reference, lineBreak, blockEdge } kind;
  std::size_t begin = 0;  // text: its bytes in the html
  std::size_t end = 0;
  std::size_t reference = 0;  // reference: its index among the distinct candidates
};

class PieceList {
 public:
  explicit PieceList(std::string_view html) : html_(html) {}

  // The text between two matches of markup: its references apart.
  void AddText(std::size_t begin, std::size_t end) {
    for (std::size_t at = begin; at < end;) {
      const std::size_t amp = html_.substr(0, end).find('&', at);
      if (amp == std::string_view::npos) break;
      const std::size_t length = ReferenceCandidateLength(html_.substr(0, end), amp);
      if (length == 0) {
        at = amp + 1;
        continue;
      }
      if (amp > begin) pieces_.push_back({.kind = Piece::Kind::text, .begin = begin, .end = amp});
      const std::string_view candidate = html_.substr(amp, length);
      const auto [found, added] = indexOf_.try_emplace(candidate, candidates_.size());
      if (added) candidates_.push_back(candidate);
      pieces_.push_back({.kind = Piece::Kind::reference, .reference = found->second});
      begin = at = amp + length;
    }
    if (end > begin) pieces_.push_back({.kind = Piece::Kind::text, .begin = begin, .end = end});
  }

  void AddTag(TagEffect effect) {
    if (effect == TagEffect::lineBreak) pieces_.push_back({.kind = Piece::Kind::lineBreak});
    if (effect == TagEffect::blockEdge) pieces_.push_back({.kind = Piece::Kind::blockEdge});
  }

  std::string Text(StandInTable* standIns) const {
    const std::vector<std::string> decoded = DecodeReferenceCandidates(candidates_);
    std::vector<std::string> gbk;
    gbk.reserve(decoded.size());
    for (const std::string& utf8 : decoded) gbk.push_back(GbkOfDecoded(utf8, standIns));

    std::string out;
    out.reserve(html_.size());
    bool blockEdge = false;  // a block began or ended since the last text
    bool hasText = false;    // something but white space was written
    const auto startLine = [&] {
      if (blockEdge && hasText && !out.empty() && out.back() != '\n') out += "\r\n";
      blockEdge = false;
      hasText = true;
    };
    for (const Piece& piece : pieces_) {
      switch (piece.kind) {
        case Piece::Kind::text: {
          const std::string_view text = html_.substr(piece.begin, piece.end - piece.begin);
          if (!IsBlank(text)) startLine();
          out += text;
          break;
        }
        case Piece::Kind::reference:
          startLine();
          out += gbk[piece.reference];
          break;
        case Piece::Kind::lineBreak:
          out += "\r\n";
          blockEdge = false;
          break;
        case Piece::Kind::blockEdge:
          blockEdge = true;
          break;
      }
    }
    return out;
  }

 private:
  std::string_view html_;
  std::vector<Piece> pieces_;
  std::vector<std::string_view> candidates_;  // distinct, in the order first met
  std::unordered_map<std::string_view, std::size_t> indexOf_;
};

}  // namespace

std::string ReadableText(std::string_view html, StandInTable* standIns) {
  PieceList pieces(html);
  std::size_t copied = 0;  // the bytes before this are in `pieces` or matched
  ScanMarkup(html, EntityMatches::leftOut, [&](const MarkupMatch& match) {
    pieces.AddText(copied, match.begin);
    if (match.kind == MarkupMatch::Kind::tag)
      pieces.AddTag(EffectOf(html.substr(match.begin, match.end - match.begin)));
    copied = match.end;
  });
  pieces.AddText(copied, html.size());
  return pieces.Text(standIns);
}

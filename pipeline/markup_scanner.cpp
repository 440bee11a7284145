#include "pipeline/markup_scanner.h"

#include <cstring>

#include "text/ascii.h"
#include "text/gbk_codec.h"
#include "text/gbk_text.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Whether `lowerAscii` stands at `at`, ASCII letters compared in any case. The
// bytes before `at` that the callers check are ASCII signs that never lead a
// two-byte character, so a byte comparison here is a character comparison.
bool HasAtFolded(std::string_view text, std::size_t at, std::string_view lowerAscii) {
  if (at > text.size() || text.size() - at < lowerAscii.size()) return false;
  for (std::size_t i = 0; i < lowerAscii.size(); ++i) {
    if (AsciiLower(text[at + i]) != lowerAscii[i]) return false;
  }
  return true;
}

// The first occurrence at or after a position of an ASCII text whose first byte
// is a sign below 0x40 (never part of a two-byte character), in any case. Positions
// asked for only grow, and the last answer is kept while it still lies ahead,
// so every byte is searched about once however many positions are asked for:
// this is what keeps thousands of unclosed "<script" tags linear.
class ForwardFinder {
 public:
  ForwardFinder(std::string_view text, std::string_view lowerAscii) : text_(text), sought_(lowerAscii) {}

  std::size_t From(std::size_t from) {
    if (searched_ && (found_ == kNone || found_ >= from)) return found_;
    searched_ = true;
    found_ = kNone;
    for (std::size_t at = from; at < text_.size(); ++at) {
      const void* lt = std::memchr(text_.data() + at, sought_[0], text_.size() - at);
      if (lt == nullptr) break;
      at = static_cast<std::size_t>(static_cast<const char*>(lt) - text_.data());
      if (HasAtFolded(text_, at, sought_)) {
        found_ = at;
        break;
      }
    }
    return found_;
  }

 private:
  std::string_view text_;
  std::string_view sought_;
  bool searched_ = false;
  std::size_t found_ = kNone;
};

// End of "&.{1,8};" matched at `amp`, or kNone. The engine counts UTF-16
// units: one per defined character, one per byte of anything else. The dot
// takes any unit but LF; being greedy, the match ends at the last ";" that is
// the 2nd to 9th unit behind the "&".
std::size_t EntityEnd(std::string_view text, std::size_t amp) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t end = kNone;
  std::size_t units = 0;
  for (std::size_t at = amp + 1; at < text.size() && units < 9;) {
    const unsigned char b = bytes[at];
    if (b == '\n') break;
    ++units;
    if (b == ';' && units >= 2) end = at + 1;
    if (CharLengthAt(text, at) == 2) {
      if (!IsDefinedGbkPair(b, bytes[at + 1])) ++units;
      at += 2;
    } else {
      ++at;
    }
  }
  return end;
}

}  // namespace

void ScanMarkup(std::string_view text, EntityMatches entities, const std::function<void(const MarkupMatch&)>& onMatch) {
  using enum MarkupMatch::Kind;
  // "<" and "&" never belong to a two-byte character: every one of them is a
  // place where a match may begin, and no other place is.
  ForwardFinder nextTag(text, "<");
  ForwardFinder nextEntity(text, "&");
  ForwardFinder scriptClose(text, "</script>");
  ForwardFinder styleClose(text, "</style>");
  ForwardFinder tagClose(text, ">");
  const bool withEntities = entities == EntityMatches::included;
  for (std::size_t at = 0;;) {
    const std::size_t lt = nextTag.From(at);
    const std::size_t amp = withEntities ? nextEntity.From(at) : kNone;
    at = lt < amp ? lt : amp;
    if (at == kNone) break;
    MarkupMatch match{.kind = tag, .begin = at, .end = kNone};
    if (at == amp) {
      match.kind = entity;
      match.end = EntityEnd(text, at);
    } else {
      if (HasAtFolded(text, at + 1, "script")) {
        const std::size_t close = scriptClose.From(at + 7);
        if (close != kNone) match = {.kind = scriptBlock, .begin = at, .end = close + 9};
      } else if (HasAtFolded(text, at + 1, "style")) {
        const std::size_t close = styleClose.From(at + 6);
        if (close != kNone) match = {.kind = styleBlock, .begin = at, .end = close + 8};
      }
      if (match.end == kNone && at + 1 < text.size() && text[at + 1] != '>') {
        const std::size_t close = tagClose.From(at + 2);
        if (close != kNone) match.end = close + 1;
      }
    }
    if (match.end == kNone) {
      ++at;
      continue;
    }
    onMatch(match);
    at = match.end;
  }
}

std::string WithoutMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;  // the bytes before this are in `out` or matched
  ScanMarkup(text, EntityMatches::included, [&](const MarkupMatch& match) {
    out.append(text, copied, match.begin - copied);
    copied = match.end;
  });
  out.append(text, copied);
  return out;
}

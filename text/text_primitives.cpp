/*
 * Searching, replacing, splitting, trimming and number parsing over GBK texts, with matches only
 * at character boundaries. FindFromBoundary is the core. NextCandidate proposes byte positions
 * where the sought text matches, folding one-byte letters when asked. Each candidate is accepted
 * only if BoundaryAtOrAfter, carried forward from the previous candidate, lands exactly on it.
 * FindText, ReplaceAllInto and SplitText build on it, and FindText converts to 1-based positions
 * and -1.
 */
#include "text/text_primitives.h"

#include <cstring>
#include <limits>

#include "text/ascii.h"

namespace {

// Whether `sought` holds a one-byte letter, i.e. whether ignoring case can
// change anything. Trail bytes of two-byte characters never fold.
bool HasFoldableLetter(std::string_view sought) {
  // Steps by character, so an ASCII-range trail byte such as 0x41 after a lead byte is not taken
  // for a letter.
  for (std::size_t i = 0; i < sought.size(); i += CharLengthAt(sought, i)) {
    if (CharLengthAt(sought, i) == 1 && IsAsciiLetter(sought[i])) return true;
  }
  return false;
}

// Compares `sought` with the text at `at`, folding one-byte letters only.
bool EqualsFolded(std::string_view text, std::size_t at, std::string_view sought) {
  for (std::size_t i = 0; i < sought.size();) {
    const std::size_t len = CharLengthAt(sought, i);
    // Two-byte characters of sought compare exactly; only one-byte characters fold.
    if (len == 1 ? AsciiLower(text[at + i]) != AsciiLower(sought[i])
                 : std::memcmp(text.data() + at + i, sought.data() + i, 2) != 0)
      return false;
    i += len;
  }
  return true;
}

// Next index >= from whose byte may begin `sought`, or npos.
std::size_t NextCandidate(std::string_view text, std::string_view sought, std::size_t from, bool fold) {
  if (!fold) return text.find(sought, from);
  const std::size_t last = text.size() - sought.size();
  const char first = sought[0];
  // When the first byte cannot fold, only exact occurrences of it can start a match, so find jumps
  // between them.
  if (!IsAsciiLetter(first) || CharLengthAt(sought, 0) != 1) {
    for (std::size_t at = text.find(first, from); at != std::string_view::npos && at <= last;
         at = text.find(first, at + 1)) {
      if (EqualsFolded(text, at, sought)) return at;
    }
    return std::string_view::npos;
  }
  // A letter first: one pass over the bytes, stopping at the first place that
  // matches, so repeated calls from a moving position stay linear.
  const char folded = AsciiLower(first);
  for (std::size_t at = from; at <= last; ++at) {
    if (AsciiLower(text[at]) == folded && EqualsFolded(text, at, sought)) return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::size_t FindFromBoundary(std::string_view text, std::string_view sought, std::size_t from, bool caseSensitive) {
  if (sought.empty() || from > text.size() || sought.size() > text.size() - from) return std::string_view::npos;
  const bool fold = !caseSensitive && HasFoldableLetter(sought);
  // A sought text whose last byte is a lone lead byte must not end inside a
  // two-byte character of the text.
  const std::size_t lastByte = sought.size() - 1;
  const bool mayEndInsideChar =
      IsGbkLeadByte(static_cast<unsigned char>(sought[lastByte])) && BoundaryAtOrAfter(sought, 0, lastByte) == lastByte;
  std::size_t boundary = from;
  for (std::size_t at = NextCandidate(text, sought, from, fold); at != std::string_view::npos;
       at = NextCandidate(text, sought, at + 1, fold)) {
    // The previous boundary is passed as the start, so the walk only moves forward; since
    // candidates increase, earlier boundaries stay valid.
    boundary = BoundaryAtOrAfter(text, boundary, at);
    if (boundary != at) continue;  // the candidate begins on a trail byte
    if (mayEndInsideChar && CharLengthAt(text, at + sought.size() - 1) == 2) continue;
    return at;
  }
  return std::string_view::npos;
}

int FindText(std::string_view text, std::string_view sought, int start, bool caseSensitive) {
  // A start of 0 or below counts as 1; a start inside a two-byte character moves on to the next
  // boundary.
  const std::size_t from = start <= 1 ? 0 : static_cast<std::size_t>(start) - 1;
  // An empty text also gives -1.
  if (from >= text.size()) return -1;
  const std::size_t at = FindFromBoundary(text, sought, BoundaryAtOrAfter(text, 0, from), caseSensitive);
  return at == std::string_view::npos ? -1 : static_cast<int>(at + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement, bool caseSensitive) {
  std::string result;
  // ReplaceAllInto leaves result untouched when nothing matches, so the copy is made here.
  if (!ReplaceAllInto(text, find, replacement, caseSensitive, result)) result = text;
  return result;
}

bool ReplaceAllInto(std::string_view text, std::string_view find, std::string_view replacement, bool caseSensitive,
                    std::string& out) {
  std::size_t at = FindFromBoundary(text, find, 0, caseSensitive);
  if (at == std::string_view::npos) return false;
  out.clear();
  // An eighth extra is reserved when the replacement is longer; append grows the string beyond
  // that if needed.
  out.reserve(replacement.size() > find.size() ? text.size() + text.size() / 8 : text.size());
  std::size_t done = 0;
  while (at != std::string_view::npos) {
    out.append(text, done, at - done);
    out.append(replacement);
    done = at + find.size();
    // The search resumes after the match, so replacements are never rescanned and overlapping
    // matches are not replaced: in "aaa", find "aa" replaces only the first two bytes.
    at = FindFromBoundary(text, find, done, caseSensitive);
  }
  out.append(text, done);
  return true;
}

TextList SplitText(std::string_view text, std::string_view separator) {
  TextList pieces;
  if (text.empty()) return pieces;
  if (separator.empty()) return {std::string(text)};
  std::size_t done = 0;
  for (std::size_t at = FindFromBoundary(text, separator, 0, true); at != std::string_view::npos;
       at = FindFromBoundary(text, separator, done, true)) {
    pieces.emplace_back(text.substr(done, at - done));
    done = at + separator.size();
  }
  pieces.emplace_back(text.substr(done));
  while (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  return pieces;
}

TextList SplitLines(std::string_view text) { return SplitText(text, "\r\n"); }

std::string TrimSpaces(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsAsciiSpace(text[begin])) ++begin;
  while (end > begin && IsAsciiSpace(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

// Only the space byte is trimmed, not tabs or line breaks.
std::string TrimUrlTemplate(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return std::string(text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

std::int32_t ToInt(std::string_view text) {
  std::size_t i = 0;
  std::size_t end = text.size();
  while (i < end && IsAsciiSpace(text[i])) ++i;
  while (end > i && IsAsciiSpace(text[end - 1])) --end;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == end) return 0;
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  std::int64_t value = 0;
  for (; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    // Keeping kMax + 1 lets "-2147483648" give exactly kMin, while "3000000000" clamps to kMax and
    // any non-digit gives 0.
    if (value <= kMax + 1) value = value * 10 + (text[i] - '0');  // stops growing once out of range
  }
  if (negative) return static_cast<std::int32_t>(-value < kMin ? kMin : -value);
  return static_cast<std::int32_t>(value > kMax ? kMax : value);
}

std::string DecimalText(std::int64_t number) { return std::to_string(number); }

std::string_view QuoteToken() {
  return "\x23\xD2\xFD\xBA\xC5";  // "#引号" in GBK
}

std::string BuildPageAddress(std::string_view urlTemplate, std::string_view pageNumberText) {
  return ReplaceAll(urlTemplate, "(*)", pageNumberText, true);
}

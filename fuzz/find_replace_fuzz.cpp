// FindText and ReplaceAll against a deliberately naive reference: a match is a
// place where the text's character boundaries hold at both ends and every byte
// agrees, one-byte letters of the sought text compared without case.
#include <vector>

#include "fuzz/fuzz_input.h"
#include "text/gbk_text.h"
#include "text/text_primitives.h"

namespace {

// Marks each index where a character starts, plus the end. A byte 0x81 to 0xFE followed by a byte
// in 0x40 to 0x7E or 0x80 to 0xFE is one two-byte character; anything else is one byte. For the
// bytes 0x81 0x41 0x41, the marks are at 0, 2 and 3, but not at 1.
std::vector<bool> Boundaries(std::string_view text) {
  std::vector<bool> boundary(text.size() + 1, false);
  std::size_t i = 0;
  while (i < text.size()) {
    boundary[i] = true;
    const auto b = static_cast<unsigned char>(text[i]);
    const bool pair =
        b >= 0x81 && b <= 0xFE && i + 1 < text.size() &&
        ((static_cast<unsigned char>(text[i + 1]) >= 0x40 && static_cast<unsigned char>(text[i + 1]) <= 0x7E) ||
         (static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0xFE));
    i += pair ? 2 : 1;
  }
  boundary[text.size()] = true;
  return boundary;
}

// Folds only ASCII A to Z; every other byte comes back unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool MatchesAt(std::string_view text, const std::vector<bool>& textBoundary, std::string_view sought,
               const std::vector<bool>& soughtBoundary, std::size_t at, bool ignoreCase) {
  // Both ends must be character boundaries of the text, so a match never starts on a trail byte or
  // splits a two-byte character.
  if (at + sought.size() > text.size() || !textBoundary[at] || !textBoundary[at + sought.size()]) return false;
  for (std::size_t k = 0; k < sought.size(); ++k) {
    // Case is ignored only at a one-byte character of the sought text, so a trail byte such as
    // 0x41 inside a two-byte character is always compared exactly.
    const bool oneByteChar = soughtBoundary[k] && soughtBoundary[k + 1];
    const bool same = ignoreCase && oneByteChar ? Lower(text[at + k]) == Lower(sought[k]) : text[at + k] == sought[k];
    if (!same) return false;
  }
  return true;
}

// Positions are 1-based. A start of 1 or less searches from index 0, and a start of 5 searches
// from index 4. A hit at index 0 is returned as 1, and an empty sought text never matches.
int NaiveFind(std::string_view text, std::string_view sought, int start, bool ignoreCase) {
  if (sought.empty()) return -1;
  const auto tb = Boundaries(text);
  const auto sb = Boundaries(sought);
  for (std::size_t at = start <= 1 ? 0 : static_cast<std::size_t>(start - 1); at < text.size(); ++at) {
    if (MatchesAt(text, tb, sought, sb, at, ignoreCase)) return static_cast<int>(at + 1);
  }
  return -1;
}

std::string NaiveReplace(std::string_view text, std::string_view find, std::string_view replacement,
                         bool caseSensitive) {
  if (find.empty()) return std::string(text);
  const auto tb = Boundaries(text);
  const auto sb = Boundaries(find);
  std::string out;
  std::size_t at = 0;
  // Scans left to right and resumes after each replaced match, so matches never overlap; bytes
  // that start no match are copied one at a time.
  while (at < text.size()) {
    if (MatchesAt(text, tb, find, sb, at, !caseSensitive)) {
      out += replacement;
      at += find.size();
    } else {
      out += text[at++];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzInput input(data, size, 3);
  const std::string& text = input.texts[0];
  const std::string& sought = input.texts[1];
  const bool ignoreCase = input.Flag(0);
  // The top six bits of the flag byte give a start from -8 to 55, so starts below 1 and starts
  // past the end of the text are both exercised.
  const int start = static_cast<int>(input.flags >> 2) - 8;
  // FindText and ReplaceAll take case sensitivity while NaiveFind takes ignoreCase, hence the
  // negations.
  FUZZ_ASSERT(FindText(text, sought, start, !ignoreCase) == NaiveFind(text, sought, start, ignoreCase));
  FUZZ_ASSERT(ReplaceAll(text, sought, input.texts[2], !ignoreCase) ==
              NaiveReplace(text, sought, input.texts[2], !ignoreCase));
  return 0;
}

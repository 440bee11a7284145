// The text model shared by the whole program.
//
// A text is a std::string of GBK (code page 936) bytes that never holds a NUL.
// Positions handed across interfaces count bytes from 1; a search that finds
// nothing gives -1; the empty text means "nothing found".
//
// A character is a lead byte 0x81..0xFE followed by a trail byte 0x40..0x7E or
// 0x80..0xFE; every other byte (a lead byte without a valid trail included) is a
// one-byte character. Searches match only at character boundaries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// An ordered list of texts. The program numbers entries from 1; here they are
// indexed from 0 like any vector.
using TextList = std::vector<std::string>;

inline bool IsGbkLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
inline bool IsGbkTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE); }

// Length in bytes (1 or 2) of the character that begins at index i (0-based, i < size).
inline std::size_t CharLengthAt(std::string_view text, std::size_t i) {
  return IsGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() &&
                 IsGbkTrailByte(static_cast<unsigned char>(text[i + 1]))
             ? 2
             : 1;
}

// The first character boundary at or after index `target`, walking from `from`,
// which must itself be a boundary (0 always is). Returns at most text.size().
std::size_t BoundaryAtOrAfter(std::string_view text, std::size_t from, std::size_t target);

// Whether some lead byte of the text stands alone, without a trail byte after
// it. Joining texts without one at character boundaries keeps every character of
// each: no byte can pair up with a neighbour's.
bool HasLoneLeadByte(std::string_view text);

// The text up to its first NUL byte: whatever becomes a text ends there.
inline std::string_view UpToFirstNul(std::string_view bytes) {
  const auto nul = bytes.find('\0');
  return nul == std::string_view::npos ? bytes : bytes.substr(0, nul);
}

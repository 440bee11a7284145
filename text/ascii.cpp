/*
 * Out-of-line ASCII helpers: lowering a whole text byte by byte, comparing two texts case-blind,
 * and appending a byte's two hex digits.
 */
#include "text/ascii.h"

#include <algorithm>

std::string AsciiLowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), AsciiLower);
  return lowered;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// High nibble first; HexDigit masks its argument with 0x0F, so the byte 0xA7 appends "a7" or "A7".
void AppendHexByte(std::string& out, unsigned char byte, HexCase letters) {
  out += HexDigit(byte >> 4, letters);
  out += HexDigit(byte, letters);
}

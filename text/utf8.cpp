/*
 * Decodes one UTF-8 character from its lead byte, checks a whole text by stepping through it one
 * character at a time, and encodes a code point as one to four bytes. Utf8CharacterAt is the only
 * decoder. IsValidUtf8 reaches it through Utf8LengthAt and stops at the first length of 0, so
 * every validity rule is kept in that one function.
 */
#include "text/utf8.h"

Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {1, lead};
  // Length, value bits of the lead byte and lowest code point of the sequence.
  std::size_t length = 0;
  char32_t codePoint = 0;
  char32_t lowest = 0;
  // Lead bytes 0x80 to 0xC1 and 0xF5 to 0xFF start no sequence and fall to the final else. 0xC0
  // and 0xC1 could only begin an overlong two-byte form.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07, lowest = 0x10000;
  } else {
    return {};
  }
  // A sequence cut short by the end of the text gives length 0 and is never read past.
  if (text.size() - at < length) return {};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return {};
    codePoint = codePoint << 6 | (byte(at + k) & 0x3F);
  }
  // Example: E0 80 80 decodes to 0, which is below the lowest value 0x800, so it is rejected as
  // overlong. ED A0 80 decodes to 0xD800, which is a surrogate.
  if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return {};
  return {length, codePoint};
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8LengthAt(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// The value picks the form. For example, 0x4E2D is below 0x10000, so it takes three bytes: E4 B8
// AD.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

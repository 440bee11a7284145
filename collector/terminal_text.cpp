/*
 * Walks the text one UTF-8 character at a time, using Utf8LengthAt to tell whole characters from
 * stray bytes, and copies each character unchanged unless it is a control, which AppendEscape
 * writes as a prefix and two lowercase hex digits.
 */
#include "collector/terminal_text.h"

#include <cstddef>

#include "text/ascii.h"
#include "text/utf8.h"

namespace {

void AppendEscape(std::string& text, std::string_view prefix, unsigned char code) {
  text += prefix;
  AppendHexByte(text, code, HexCase::kLower);
}

}  // namespace

std::string EscapeControls(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = Utf8LengthAt(utf8, i);
    // A length of 0 marks a byte that starts no valid character; escaping it alone and moving on
    // one byte lets the next byte be tried as a fresh start.
    if (length == 0) {
      AppendEscape(text, "\\x", byte);
      ++i;
    } else if (length == 1 && (byte < 0x20 || byte == 0x7F) && byte != '\n' && byte != '\t') {
      AppendEscape(text, "\\x", byte);
      ++i;
    } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      AppendEscape(text, "\\u00", static_cast<unsigned char>(utf8[i + 1]));
      i += 2;
    } else {
      text.append(utf8, i, length);
      i += length;
    }
  }
  return text;
}

#include "collector/terminal_text.h"

#include <cstddef>

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendEscape(std::string& text, std::string_view prefix, unsigned code) {
  text += prefix;
  text += kHex[(code >> 4) & 0xF];
  text += kHex[code & 0xF];
}

// The length of the valid UTF-8 character at `i`, or 0.
std::size_t Utf8LengthAt(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  unsigned code = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[i + k]);
    if ((byte & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not valid.
  if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
      (code >= 0xD800 && code <= 0xDFFF)) {
    return 0;
  }
  return length;
}

}  // namespace

std::string EscapeControls(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = Utf8LengthAt(utf8, i);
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

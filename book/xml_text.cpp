#include "book/xml_text.h"

namespace {

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t Utf8LengthAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  else
    return 0;
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  }
  const unsigned char second = byte(at + 1);
  if (lead == 0xE0 && second < 0xA0) return 0;   // overlong
  if (lead == 0xED && second >= 0xA0) return 0;  // a surrogate
  if (lead == 0xF0 && second < 0x90) return 0;   // overlong
  if (lead == 0xF4 && second >= 0x90) return 0;  // beyond U+10FFFF
  return length;
}

bool AllowedControl(char c) { return c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string XmlEscaped(std::string_view utf8) {
  std::string escaped;
  escaped.reserve(utf8.size() + utf8.size() / 8);
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = Utf8LengthAt(utf8, i);
    if (length == 0) {
      ++i;
      continue;
    }
    const std::string_view character = utf8.substr(i, length);
    i += length;
    if (length == 1) {
      const char c = character[0];
      if (static_cast<unsigned char>(c) < 0x20 && !AllowedControl(c)) continue;
      switch (c) {
        case '&':
          escaped += "&amp;";
          continue;
        case '<':
          escaped += "&lt;";
          continue;
        case '>':
          escaped += "&gt;";
          continue;
        case '"':
          escaped += "&quot;";
          continue;
        case '\'':
          escaped += "&#39;";
          continue;
        default:
          escaped += c;
          continue;
      }
    }
    if (character == "\xEF\xBF\xBE" || character == "\xEF\xBF\xBF") continue;
    escaped += character;
  }
  return escaped;
}

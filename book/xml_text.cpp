/*
 * Escapes UTF-8 text for XML one character at a time. Each valid multi-byte character is copied
 * whole, and each single byte is escaped, dropped or kept.
 */
#include "book/xml_text.h"

#include "text/utf8.h"

namespace {

bool AllowedControl(char c) { return c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string XmlEscaped(std::string_view utf8) {
  std::string escaped;
  // One eighth of extra room is reserved for the longer references.
  escaped.reserve(utf8.size() + utf8.size() / 8);
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = Utf8LengthAt(utf8, i);
    // A byte that does not start a valid character is dropped alone, and the scan resumes at the
    // next byte.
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

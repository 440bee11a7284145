// UTF-8: reading one character, its length and validity, and writing a code
// point. Well-formed means as Unicode defines it: no overlong form, no
// surrogate, nothing beyond U+10FFFF, no sequence cut short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct Utf8Character {
  std::size_t length = 0;  // 1 to 4 bytes; 0 when no well-formed character starts there
  char32_t codePoint = 0;
};

// The character that starts at byte `at` of `text` (at < text.size()).
Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at);

// Its length alone: 0 when the bytes at `at` begin no well-formed character.
inline std::size_t Utf8LengthAt(std::string_view text, std::size_t at) { return Utf8CharacterAt(text, at).length; }

// Whether the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// Appends the UTF-8 bytes of the code point `c`.
void AppendUtf8(std::string& out, char32_t c);

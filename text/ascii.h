// Byte classes and letter case of ASCII, and hex digits. Each function looks
// at single bytes only: a byte beyond ASCII is never a letter, digit or space,
// and never changes case.
#pragma once

#include <string>
#include <string_view>

inline constexpr bool IsAsciiLetter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
inline constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Space, TAB, LF, VT, FF and CR: the white space that TrimSpaces and ToInt skip.
inline constexpr bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Space, TAB, LF, FF and CR: the white space between HTML's tags and attributes
// (VT is none).
inline constexpr bool IsHtmlSpace(char c) { return IsAsciiSpace(c) && c != '\v'; }

inline constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Every byte A-Z lowered. (A GBK text lowers only its one-byte characters:
// text_primitives.h.)
std::string AsciiLowered(std::string_view text);

// Whether two texts are equal when A-Z and a-z count as the same.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

enum class HexCase { kLower, kUpper };

// The hex digit of a value 0..15.
inline constexpr char HexDigit(unsigned value, HexCase letters) {
  return (letters == HexCase::kUpper ? "0123456789ABCDEF" : "0123456789abcdef")[value & 0x0F];
}

// Appends a byte as two hex digits ("%" then this is a percent-encoding).
void AppendHexByte(std::string& out, unsigned char byte, HexCase letters);

// The value of a hex digit of either case, or -1.
inline constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

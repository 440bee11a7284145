/*
 * Checks the ASCII byte classes, case folding, hex digits and the UTF-8 decoder and encoder
 * against definitions written out in the tests, over every byte value and over well-formed and
 * malformed characters.
 */
#include <gtest/gtest.h>

#include "text/ascii.h"
#include "text/utf8.h"

namespace {

TEST(AsciiClasses, OnlyAsciiBytesBelong) {
  // Every one of the 256 byte values, so bytes 0x80..0xFF, negative where char is signed, must
  // fall outside every class.
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
    EXPECT_EQ(IsAsciiLetter(c), letter) << b;
    EXPECT_EQ(IsAsciiDigit(c), b >= '0' && b <= '9') << b;
    EXPECT_EQ(IsAsciiSpace(c), b == ' ' || b == '\t' || b == '\n' || b == '\v' || b == '\f' || b == '\r') << b;
    // Unlike IsAsciiSpace, the HTML set leaves out the vertical tab.
    EXPECT_EQ(IsHtmlSpace(c), b == ' ' || b == '\t' || b == '\n' || b == '\f' || b == '\r') << b;
    // Only A..Z change, by 32: 'A' (65) becomes 'a' (97).
    EXPECT_EQ(AsciiLower(c), b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : c) << b;
    EXPECT_EQ(HexDigitValue(c), b >= '0' && b <= '9'   ? b - '0'
                                : b >= 'a' && b <= 'f' ? b - 'a' + 10
                                : b >= 'A' && b <= 'F' ? b - 'A' + 10
                                                       : -1)
        << b;
  }
}

TEST(AsciiCase, LowersAndComparesAsciiLettersOnly) {
  EXPECT_EQ(AsciiLowered("Content-TYPE: \xC4\xE3 Z"), "content-type: \xC4\xE3 z");
  EXPECT_TRUE(EqualsIgnoringAsciiCase("UTF-8", "utf-8"));
  EXPECT_FALSE(EqualsIgnoringAsciiCase("utf-8", "utf-"));
  EXPECT_FALSE(EqualsIgnoringAsciiCase("\xC4", "\xE4")) << "bytes beyond ASCII never fold";
}

TEST(HexDigits, BothCasesRoundTrip) {
  std::string lower;
  std::string upper;
  for (const unsigned char byte : {0x00, 0x0A, 0x7F, 0xAB, 0xFF}) {
    AppendHexByte(lower, byte, HexCase::kLower);
    AppendHexByte(upper, byte, HexCase::kUpper);
  }
  EXPECT_EQ(lower, "000a7fabff");
  EXPECT_EQ(upper, "000A7FABFF");
  // Each pair of digits read back gives the same byte whichever case wrote it, e.g. "ab" and "AB"
  // both give 171.
  for (std::size_t i = 0; i < upper.size(); i += 2) {
    EXPECT_EQ(HexDigitValue(upper[i]) * 16 + HexDigitValue(upper[i + 1]),
              HexDigitValue(lower[i]) * 16 + HexDigitValue(lower[i + 1]));
  }
}

TEST(Utf8, WellFormedCharactersAndWhatIsNot) {
  const struct {
    const char* name;
    std::string text;
    std::size_t length;
    char32_t codePoint;
  } cases[] = {
      {"ASCII", "a", 1, U'a'},
      {"two bytes", "\xC3\xA9", 2, U'\u00E9'},
      {"three bytes", "\xE4\xB8\xAD", 3, U'\u4E2D'},
      {"four bytes", "\xF0\x9F\x98\x80", 4, U'\U0001F600'},
      {"highest code point", "\xF4\x8F\xBF\xBF", 4, U'\U0010FFFF'},
      {"overlong two-byte form", "\xC0\xAF", 0, 0},
      {"overlong three-byte form", "\xE0\x80\xAF", 0, 0},
      {"overlong four-byte form", "\xF0\x80\x80\xAF", 0, 0},
      {"surrogate", "\xED\xA0\x80", 0, 0},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
      {"cut short", "\xE4\xB8", 0, 0},
      {"lone continuation byte", "\x80", 0, 0},
      {"bad continuation byte", "\xE4\x41\xAD", 0, 0},
      {"lead byte that starts nothing", "\xFF", 0, 0},
  };
  // A length of 0 marks a sequence the decoder rejects; only accepted characters are re-encoded,
  // and they must give back their exact bytes.
  for (const auto& c : cases) {
    const Utf8Character character = Utf8CharacterAt(c.text, 0);
    EXPECT_EQ(character.length, c.length) << c.name;
    EXPECT_EQ(Utf8LengthAt(c.text, 0), c.length) << c.name;
    if (c.length > 0) {
      EXPECT_EQ(character.codePoint, c.codePoint) << c.name;
      std::string written;
      AppendUtf8(written, c.codePoint);
      EXPECT_EQ(written, c.text) << c.name;
    }
    // Framed between ASCII bytes, the text is valid only when its one character took all of it:
    // "cut short" has 2 bytes but length 0, so it is invalid.
    EXPECT_EQ(IsValidUtf8("x" + c.text + "y"), c.length == c.text.size()) << c.name;
  }
  EXPECT_TRUE(IsValidUtf8(""));
}

}  // namespace

/*
 * Tests the byte-level text helpers on GBK text: FindText's 1-based positions that never match
 * inside a double-byte character, ReplaceAll's left-to-right replacement, CR LF splitting, the two
 * trims, saturating ToInt, and page addresses built from a (*) template. Each table row pairs
 * inputs with the expected result, and its name is streamed into the failure message so a failing
 * row identifies itself.
 */
#include "text/text_primitives.h"

#include <gtest/gtest.h>

#include "tests/support/gbk_literal.h"

namespace {

struct FindCase {
  const char* name;
  std::string text;
  std::string sought;
  // 1-based byte position to search from; values below 1 act as 1, so -5 still finds "bc" at 2 in
  // "abcabc".
  int start;
  bool caseSensitive;
  // 1-based byte position of the match, or -1 when there is none, including for empty text or
  // empty sought.
  int expected;
};

// Worked case "start inside a character": in Gbk("中a中a") byte 2 is the second byte of the first
// character, so the search begins at byte 3, the first "a". In "\x81QQQ" the first Q belongs to
// the two-byte character, so "QQ" is first found at 3.
TEST(FindText, Table) {
  const FindCase cases[] = {
      {"first byte with start 0", "abc", "a", 0, true, 1},
      {"start 1 same as 0", "abc", "a", 1, true, 1},
      {"negative start searches from the beginning", "abcabc", "bc", -5, true, 2},
      {"start skips an earlier match", "abcabc", "bc", 3, true, 5},
      {"absent", "abc", "x", 1, true, -1},
      {"empty sought", "abc", "", 1, true, -1},
      {"empty text", "", "a", 1, true, -1},
      {"start past the end", "abc", "c", 9, true, -1},
      {"exact case misses", "HTTP://x", "http", 1, true, -1},
      {"ignore case folds A-Z", "HTTP://x", "http", 1, false, 1},
      {"position after Chinese counts bytes", Gbk("中文abc"), "abc", 1, true, 5},
      {"pipe inside a Chinese character is not found", "\xB0\x7C", "|", 1, true, -1},
      {"backslash inside a Chinese character is not found",
       "\xD5\x5C"
       "a\\",
       "\\", 1, true, 4},
      {"full-width space not found across two characters", "\xB0\xA1\xA1\xB0", "\xA1\xA1", 1, true, -1},
      {"full-width space found on its own", "\xB0\xA1\xA1\xA1", "\xA1\xA1", 1, true, 3},
      {"QQ as trail bytes is not found", "\x81QQQ", "QQ", 1, true, 3},
      {"start inside a character moves to the next boundary", Gbk("中a中a"), "a", 2, true, 3},
      {"trail byte that looks like a letter does not fold", "\x81\x61", "\x81\x41", 1, false, -1},
      {"lone lead byte does not match the start of a character", "\xB0\xA1", "\xB0", 1, true, -1},
      {"lone lead byte matches a lone lead byte", "a\xB0", "\xB0", 1, true, 2},
  };
  // A failing row reports its name through the streamed message.
  for (const FindCase& c : cases) {
    EXPECT_EQ(FindText(c.text, c.sought, c.start, c.caseSensitive), c.expected) << c.name;
  }
}

struct ReplaceCase {
  const char* name;
  std::string text;
  std::string find;
  std::string replacement;
  bool caseSensitive;
  std::string expected;
};

// Worked case "aaa": the first "aa" at bytes 1 to 2 becomes "a", and the scan resumes at byte 3,
// where the lone "a" cannot match, giving "aa". Replacement text is never rescanned, so "a" to
// "aa" on "ab" stops at "aab".
TEST(ReplaceAll, Table) {
  const ReplaceCase cases[] = {
      {"scan resumes after the replaced occurrence", "aaa", "aa", "a", true, "aa"},
      {"inserted text is not scanned again", "ab", "a", "aa", true, "aab"},
      {"empty replacement removes", "a-b-c", "-", "", true, "abc"},
      {"empty find leaves the text", "abc", "", "x", true, "abc"},
      {"case-insensitive", "Page PAGE page", "page", "p", false, "p p p"},
      {"case-sensitive", "Page PAGE page", "page", "p", true, "Page PAGE p"},
      {"no match returns the text", "abc", "x", "y", true, "abc"},
      {"placeholder", "u?p=(*)&q=(*)", "(*)", "7", true, "u?p=7&q=7"},
      {"pipe trail byte survives", "\xB0\x7C|", "|", "", true, "\xB0\x7C"},
      {"full-width space across characters survives", "\xB0\xA1\xA1\xB0\xA1\xA1", "\xA1\xA1", "", true,
       "\xB0\xA1\xA1\xB0"},
      {"Chinese words", Gbk("微软发布微软"), Gbk("微软"), "[w]", true, "[w]" + Gbk("发布") + "[w]"},
  };
  for (const ReplaceCase& c : cases) {
    EXPECT_EQ(ReplaceAll(c.text, c.find, c.replacement, c.caseSensitive), c.expected) << c.name;
  }
}

// SplitLines drops trailing empty lines but keeps interior ones, and a bare LF stays inside a
// line. SplitText with an empty separator returns the whole text, and leading or doubled
// separators give empty pieces.
TEST(SplitText, Table) {
  EXPECT_EQ(SplitLines("a\r\n\r\nb"), (TextList{"a", "", "b"}));
  EXPECT_EQ(SplitLines("a\r\n"), (TextList{"a"}));
  EXPECT_EQ(SplitLines("a\r\n\r\n"), (TextList{"a"}));
  EXPECT_EQ(SplitLines(""), TextList{});
  EXPECT_EQ(SplitLines("\r\n"), TextList{});
  EXPECT_EQ(SplitLines("one"), (TextList{"one"}));
  EXPECT_EQ(SplitLines("a\nb"), (TextList{"a\nb"}));  // only CR LF separates lines
  EXPECT_EQ(SplitLines(Gbk("微软\r\n来源\r\ncnBeta\r\n ")), (TextList{Gbk("微软"), Gbk("来源"), "cnBeta", " "}));
  EXPECT_EQ(SplitText("a,b", ""), (TextList{"a,b"}));
  EXPECT_EQ(SplitText(",a,,b", ","), (TextList{"", "a", "", "b"}));
}

TEST(TrimSpaces, RemovesAsciiWhiteSpaceAtBothEndsOnly) {
  EXPECT_EQ(TrimSpaces(" \t\r\n a b \v\f"), "a b");
  EXPECT_EQ(TrimSpaces("   "), "");
  EXPECT_EQ(TrimSpaces("\xA1\xA1x\xA1\xA1"), "\xA1\xA1x\xA1\xA1");  // the full-width space stays
}

// Only the space character is removed, so tabs at either end survive.
TEST(TrimUrlTemplate, RemovesOnlySpaces) {
  EXPECT_EQ(TrimUrlTemplate("  http://a/?p=(*)  "), "http://a/?p=(*)");
  EXPECT_EQ(TrimUrlTemplate("\thttp://a \t"), "\thttp://a \t");
  EXPECT_EQ(TrimUrlTemplate("    "), "");
}

// The whole text, after spaces are trimmed, must be one signed decimal or the result is 0. Values
// out of range saturate at the int32 limits. The minimum is written as -2147483647 - 1 because the
// literal 2147483648 does not fit an int.
TEST(ToInt, Table) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"10", 10},
      {"-3", -3},
      {"+7", 7},
      {" 42 ", 42},
      {"007", 7},
      {"", 0},
      {"abc", 0},
      {"1.5", 0},
      {"12abc", 0},
      {"-", 0},
      {"1 2", 0},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-99999999999999999999", -2147483647 - 1},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ToInt(text), expected) << text;
}

// The page text replaces (*) as given, so "01" stays "01" unless it passes through ToInt and
// DecimalText. A template without (*) comes back unchanged.
TEST(BuildPageAddress, StartPageAsTypedAndAsNumber) {
  const std::string urlTemplate = TrimUrlTemplate("  https://portal.sample.test/news/?page=(*) ");
  EXPECT_EQ(BuildPageAddress(urlTemplate, "01"), "https://portal.sample.test/news/?page=01");
  EXPECT_EQ(BuildPageAddress(urlTemplate, DecimalText(ToInt("01"))), "https://portal.sample.test/news/?page=1");
  EXPECT_EQ(BuildPageAddress(urlTemplate, DecimalText(-4)), "https://portal.sample.test/news/?page=-4");
  EXPECT_EQ(BuildPageAddress("https://a/list.html", "3"), "https://a/list.html");
}

}  // namespace

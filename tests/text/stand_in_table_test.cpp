// UTF-8 pages converted with stand-ins for the characters GBK lacks, and the
// stand-ins resolved again: as "?" and as the real characters.
#include "text/stand_in_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "text/gbk_codec.h"

namespace {

// The UTF-8 bytes of one code point.
std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (c & 0x3F));
  return out;
}

TEST(StandInTable, EachDistinctLackingCharacterGetsOneStandIn) {
  const struct {
    const char* what;
    std::string page;       // UTF-8
    std::string gbk;        // with stand-ins
    std::size_t standIns;   // how many the table gave out
    std::string questions;  // the GBK text with each stand-in as "?": what a page became without stand-ins
    std::int64_t count;     // how many stand-ins the text holds
    std::string utf8;       // the GBK text back in UTF-8 with the real characters
  } cases[] = {
      {"nothing lacking", "中文 a €", "\xD6\xD0\xCE\xC4 a \x80", 0, "\xD6\xD0\xCE\xC4 a \x80", 0, "中文 a €"},
      {"repeats reuse their stand-in", "a😀b😀c𠀀😀",
       "a\xAA\xA1"
       "b\xAA\xA1"
       "c\xAA\xA2\xAA\xA1",
       2, "a?b?c??", 4, "a😀b😀c𠀀😀"},
      {"beside Chinese", "表情😀。", "\xB1\xED\xC7\xE9\xAA\xA1\xA1\xA3", 1, "\xB1\xED\xC7\xE9?\xA1\xA3", 1, "表情😀。"},
      // U+E000 is the character some code page tables give 0xAAA1; here GBK
      // lacks it, so it is a character like any other that needs a stand-in.
      {"a private-use character", "x\xEE\x80\x80y", "x\xAA\xA1y", 1, "x?y", 1, "x\xEE\x80\x80y"},
      {"invalid UTF-8 stays \"?\"", "a\xC3(b\xED\xA0\x80", "a?(b???", 0, "a?(b???", 0, "a?(b???"},
      {"the text ends at its first NUL", std::string("😀\0😃", 9), "\xAA\xA1", 1, "?", 1, "😀"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StandInTable table;
    const std::string gbk = Utf8ToGbk(c.page, table);
    EXPECT_EQ(gbk, c.gbk);
    EXPECT_EQ(table.size(), c.standIns);
    EXPECT_EQ(Utf8ToGbk(c.page), c.questions) << "without a table: \"?\" as ever";
    const StandInsReplaced replaced = ReplaceStandIns(gbk, table, "?");
    EXPECT_EQ(replaced.text, c.questions);
    EXPECT_EQ(replaced.count, c.count);
    EXPECT_EQ(GbkToUtf8(gbk, table), c.utf8);
  }
}

// Once every stand-in is taken, a new character becomes "?", while the ones
// that have a stand-in keep it. No stand-in is a code the codec defines, so
// no character of a page can convert to one.
TEST(StandInTable, PastTheLastStandInNewCharactersBecomeQuestionMarks) {
  EXPECT_EQ(StandInTable::Capacity(), 1894u);  // glibc defines none of the user-defined codes
  StandInTable table;
  std::string page;
  for (char32_t c = 0x1F000; c < 0x1F000 + StandInTable::Capacity(); ++c) page += Utf8Of(c);
  const std::string gbk = Utf8ToGbk(page + Utf8Of(0x20000) + Utf8Of(0x1F000), table);
  ASSERT_EQ(gbk.size(), 2 * StandInTable::Capacity() + 1 + 2);

  std::set<std::string> codes;
  for (std::size_t i = 0; i < StandInTable::Capacity(); ++i) {
    const auto lead = static_cast<unsigned char>(gbk[2 * i]);
    const auto trail = static_cast<unsigned char>(gbk[2 * i + 1]);
    EXPECT_FALSE(IsDefinedGbkPair(lead, trail)) << i;
    const int code = lead << 8 | trail;
    const bool inAnArea =
        (code >= 0xAAA1 && code <= 0xAFFE) || (code >= 0xF8A1 && code <= 0xFEFE) || (code >= 0xA140 && code <= 0xA7A0);
    EXPECT_TRUE(inAnArea) << std::hex << code;
    EXPECT_EQ(table.CharacterOf(lead, trail), 0x1F000 + i);
    codes.insert(gbk.substr(2 * i, 2));
  }
  EXPECT_EQ(codes.size(), StandInTable::Capacity());
  EXPECT_EQ(gbk.substr(2 * StandInTable::Capacity()), "?\xAA\xA1");
  EXPECT_EQ(GbkToUtf8(gbk, table), page + "?" + Utf8Of(0x1F000));
}

// Resolving looks at whole characters only: bytes of a stand-in made of the
// end of one character and the start of the next, or a user-defined code the
// table never gave out, stay as they are.
TEST(StandInTable, OnlyWholeStandInsOfTheTableAreResolved) {
  StandInTable table;
  ASSERT_EQ(Utf8ToGbk("😀", table), "\xAA\xA1");
  const struct {
    const char* what;
    std::string gbk;
    std::string questions;
    std::int64_t count;
    std::string utf8;
  } cases[] = {
      {"a stand-in between characters", "\xB0\xA1\xAA\xA1\xB0\xA1", "\xB0\xA1?\xB0\xA1", 1, "啊😀啊"},
      {"the same bytes across two characters", "\xB0\xAA\xA1\xA1", "\xB0\xAA\xA1\xA1", 0, "蔼　"},
      {"a code the table never gave out", "\xAA\xA2", "\xAA\xA2", 0, "??"},
      {"a lone lead byte at the end", "a\xAA", "a\xAA", 0, "a?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const StandInsReplaced replaced = ReplaceStandIns(c.gbk, table, "?");
    EXPECT_EQ(replaced.text, c.questions);
    EXPECT_EQ(replaced.count, c.count);
    EXPECT_EQ(GbkToUtf8(c.gbk, table), c.utf8);
  }
}

}  // namespace

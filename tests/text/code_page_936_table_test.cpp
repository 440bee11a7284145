// Code page 936 as a whole, read from glibc's iconv on Debian and from
// MultiByteToWideChar/WideCharToMultiByte on Windows: the same table on both,
// so every text converts to the same bytes on both systems.
//
// Where the two systems' own tables differ, and what the codec does there
// (measured with glibc 2.36 and Wine 8.0):
// - the 2,149 pairs of the user-defined areas (A1..A7 with trail bytes 40..A0,
//   AA..AF and F8..FE with A1..FE, FE40..FEA0, D7FA..D7FE): Windows gives them
//   the private-use characters U+E000..U+E864, glibc leaves them undefined.
//   They are undefined on both: their bytes travel as escapes, unchanged, and
//   U+E000..U+E864 from a UTF-8 page become "?" on both.
// - 0x80: the euro sign U+20AC in both tables (glibc's GBK has it as
//   code page 936 does, although the GBK standard does not).
// - 0xFF: undefined in both.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "text/gbk_codec.h"

namespace {

struct Table {
  std::uint64_t digest = 0xcbf29ce484222325;  // FNV-1a over every byte sequence and its units
  int definedPairs = 0;
  int definedBytes = 0;

  void Add(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
      digest = (digest ^ ((value >> shift) & 0xFF)) * 0x100000001b3;
    }
  }

  void Add(const std::string& bytes) {
    const std::u16string units = GbkToUtf16(bytes);
    const bool defined = units.size() == 1 && (units[0] < 0xDC00 || units[0] > 0xDCFF);  // no escape
    if (defined) (bytes.size() == 1 ? definedBytes : definedPairs) += 1;
    Add(static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[0]) << 8 |
                                   (bytes.size() > 1 ? static_cast<unsigned char>(bytes[1]) : 0)));
    for (const char16_t unit : units) Add(unit);
  }
};

Table ReadTable() {
  Table table;
  for (int b = 0x80; b <= 0xFF; ++b) table.Add(std::string(1, static_cast<char>(b)));
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail != 0x7F) table.Add({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  return table;
}

TEST(CodePage936Table, IsTheSameOnEverySystem) {
  const Table table = ReadTable();
  EXPECT_EQ(table.definedBytes, 1);  // 0x80
  EXPECT_EQ(table.definedPairs, 21791);
  EXPECT_EQ(table.digest, 0x1962de39e9f3ec7fu) << std::hex << table.digest;
}

TEST(CodePage936Table, WhereTheSystemsDifferBothGiveTheSameBytes) {
  struct Case {
    const char* what;
    std::string gbk;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"0x80 is the euro sign", "\x80", u"\u20AC"},
      {"a pair of the user-defined area AA..AF travels escaped", "\xAA\xA1", u"\xDCAA\xDCA1"},
      {"a pair of the user-defined area F8..FE travels escaped", "\xFE\xFE", u"\xDCFE\xDCFE"},
      {"a pair of the user-defined area A1..A7 travels escaped", "\xA1\x40", u"\xDCA1\xDC40"},
      {"D7FA..D7FE travel escaped", "\xD7\xFA", u"\xDCD7\xDCFA"},
      {"0xFF travels escaped", "\xFF", u"\xDCFF"},
      {"the ideographic space", "\xA1\xA1", u"\u3000"},
      {"a character of the GBK extension", "\x81\x40", u"\u4E02"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GbkToUtf16(c.gbk), c.utf16) << c.what;
    EXPECT_EQ(Utf16ToGbk(c.utf16), c.gbk) << c.what;
  }
  EXPECT_EQ(Utf8ToGbk("\xEE\x80\x80"), "?") << "U+E000, which Windows' table would give AAA1";
}

}  // namespace

/*
 * Checks that GBK bytes survive a trip to UTF-16 and back unchanged, invalid ones included, and
 * that conversion from UTF-8 or UTF-16 replaces what GBK cannot hold with "?".
 */
#include "text/gbk_codec.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(GbkCodec, RandomByteStringsRoundTripUnchanged) {
  // A fixed seed makes every run test the same 2000 strings, each 0 to 63 bytes of values 1 to
  // 255, never NUL.
  std::mt19937 random(20261213);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 64, '\0');
    for (char& b : bytes) b = static_cast<char>(random() % 255 + 1);
    ASSERT_EQ(Utf16ToGbk(GbkToUtf16(bytes)), bytes);
  }
}

TEST(GbkCodec, EveryTwoByteSequenceRoundTrips) {
  // All 128 leads from 0x80 times 255 trails, 32,640 pairs in one string, so each trail is also
  // followed by the next pair's lead.
  std::string all;
  for (int lead = 0x80; lead <= 0xFF; ++lead)
    for (int trail = 0x01; trail <= 0xFF; ++trail) {
      all.push_back(static_cast<char>(lead));
      all.push_back(static_cast<char>(trail));
    }
  EXPECT_EQ(Utf16ToGbk(GbkToUtf16(all)), all);
}

TEST(GbkCodec, KnownCharacters) {
  EXPECT_EQ(Utf8ToGbk("中文"), "\xD6\xD0\xCE\xC4");
  EXPECT_EQ(Utf8ToGbk("#引号"), "\x23\xD2\xFD\xBA\xC5");
  EXPECT_EQ(Utf8ToGbk("：　①"), "\xA3\xBA\xA1\xA1\xA2\xD9");
  EXPECT_EQ(GbkToUtf16("\xD6\xD0"
                       "a"),
            u"中a");
  EXPECT_EQ(Utf16ToGbk(u"中a"),
            "\xD6\xD0"
            "a");
  EXPECT_EQ(GbkToUtf8("\xD6\xD0\xCE\xC4"), "中文");
}

TEST(GbkCodec, InvalidBytesTravelAsEscapes) {
  // 0xFF is no GBK byte; a lead byte at the end has no trail.
  EXPECT_EQ(GbkToUtf16("a\xFF"
                       "b\xB0"),
            (std::u16string{u'a', char16_t(0xDCFF), u'b', char16_t(0xDCB0)}));
  // Converting to UTF-8 with a replacement character turns each escaped byte into it.
  EXPECT_EQ(GbkToUtf8("a\xFF"
                      "b\xB0",
                      '_'),
            "a_b_");
}

TEST(GbkCodec, Utf8ToGbkReplacesWhatGbkLacksAndInvalidBytes) {
  EXPECT_EQ(Utf8ToGbk("a😀b"), "a?b");           // beyond the BMP
  EXPECT_EQ(Utf8ToGbk("a\xC3(b"), "a?(b");      // a broken sequence
  EXPECT_EQ(Utf8ToGbk("\xED\xA0\x80"), "???");  // an encoded surrogate
  EXPECT_EQ(Utf8ToGbk("\xC0\xAF"), "??");       // an overlong "/"
  EXPECT_EQ(Utf8ToGbk("ab\0cd"), "ab");         // a text ends at its first NUL
  // Even an explicit length of 5 stops at the NUL.
  EXPECT_EQ(Utf8ToGbk(std::string_view("ab\0cd", 5)), "ab");
  EXPECT_EQ(Utf16ToGbk(u"\U0001F600"), "?");
  EXPECT_EQ(Utf16ToGbk(std::u16string(1, char16_t(0xD800))), "?");
}

}  // namespace

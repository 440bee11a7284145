/*
 * Tests the original GBK cleaning steps. StripHtml removes script and style blocks, tags and
 * entity-like runs without decoding them. CleanTitle removes blanks and characters such as "/" and
 * "*", and turns ":", "?", "<" and ">" into full-width marks. CleanBody strips markup, rewrites
 * years and drops blank lines; TrimLineBreaks handles CRLF-framed blank lines. Cases holding
 * Chinese pass through Gbk, while ASCII inputs are used as they are.
 */
#include "pipeline/text_cleaning.h"

#include <gtest/gtest.h>

#include "tests/support/gbk_literal.h"

namespace {

struct Case {
  const char* name;
  std::string input, expected;
};

// An unclosed script or style loses only its opening tag. An entity run is removed up to the last
// ";" within eight characters, where a Chinese character counts as one; a line feed ends the
// search.
TEST(StripHtml, RemovesBlocksTagsAndEntities) {
  const Case cases[] = {
      {"script block in capitals", Gbk("<SCRIPT>var a=1;</SCRIPT>正文"), Gbk("正文")},
      {"style block over lines", "a<style type=\"t\">\r\np{}\r\n</style>b", "ab"},
      {"tag over a line break", "a<a\r\nhref=\"x\">b</a>", "ab"},
      {"entities vanish, not decoded", "a&nbsp;b&lt;c", "abc"},
      {"unclosed script loses only its tag", "a<script>var x;", "avar x;"},
      {"unclosed style loses only its tag", "a<STYLE>p{}", "ap{}"},
      {"lone angle bracket stays", "a < b", "a < b"},
      {"empty brackets stay", "<>", "<>"},
      {"entity runs to the last semicolon within eight", "AT&T; ok", "AT ok"},
      {"entity with Chinese characters", Gbk("&一二三四五六七八;x"), "x"},
      {"entity stops at a line feed", "&a\nb;", "&a\nb;"},
      {"script block holding a tag-like text", "<script>if(a<b)x='</p>';</script>c", "c"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StripHtml(c.input), c.expected) << c.name;
}

TEST(CleanTitle, Examples) {
  const Case cases[] = {
      {"only removed characters", Gbk("/\\*|\" \t　　//"), ""},
      {"every blank goes", " Hello World ", "HelloWorld"},
      {"colon and question mark become full-width", "Q:What?", Gbk("Q：What？")},
      {"less-than becomes a book-title mark", "a<b", Gbk("a《b")},
      {"greater-than becomes a book-title mark", "x>y", Gbk("x》y")},
      {"markup goes before the brackets are replaced", Gbk("<b>2015</b>年回顾"), Gbk("2017年回顾")},
      {"empty brackets", "<>", Gbk("《》")},
      {"entity, then the blanks", "a &lt; b", "ab"},
      {"a year split by a blank is not rewritten", "20 15", "2015"},
      {"a year split by a line break is not rewritten", "20\r\n15", "2015"},
      {"2016 becomes 2017", "2016", "2017"},
      {"2011 stays", "2011", "2011"},
      {"years inside longer numbers", "120123", "120173"},
      {"lone carriage return stays", "a\rb", "a\rb"},
      {"line feeds and TABs go", "a\n\tb\r\nc", "abc"},
      {"dots and full-width punctuation stay", Gbk("a.b，c！"), Gbk("a.b，c！")},
  };
  // Markup goes before years are rewritten, so the bold "2015" becomes "2017". Blanks and line
  // breaks go only afterwards, so "20 15" joins into "2015" but stays as it is. Lone CRs stay,
  // while LF and TAB are removed.
  for (const Case& c : cases) EXPECT_EQ(CleanTitle(c.input), c.expected) << c.name;
}

TEST(CleanTitle, MatchesOnlyWholeCharacters) {
  // The second bytes of 東 and 淺 are "|" and "\\"; 啊、 holds the bytes A1 A1
  // across its two characters. None of them is touched; a real full-width
  // space is removed.
  const std::string chinese = Gbk("東淺啊、");
  // Pins the GBK bytes, so the test depends on no other conversion of these characters.
  ASSERT_EQ(chinese, "\x96\x7C\x9C\x5C\xB0\xA1\xA1\xA2");
  // Only the appended full-width space and "|" are removed, leaving exactly the four characters.
  EXPECT_EQ(CleanTitle(chinese + Gbk("　|")), chinese);
}

TEST(CleanBody, Examples) {
  const Case cases[] = {
      {"2015 becomes 2016", Gbk("2015年"), Gbk("2016年")},
      {"2016, 2017 and 1999 stay", "2016 2017 1999", "2016 2017 1999"},
      {"entries run in ascending order", "2002000", "2016016"},
      {"markup and blank lines go", "<p>a</p>\r\n\r\n<p>b</p>", "a\r\nb"},
      {"entity up to the last semicolon", "AT&T; ok", "AT ok"},
      {"entity taking two semicolons", "&a;b;c", "c"},
      {"leading and trailing line break", "\r\n<p>x</p>\r\n", "x"},
      {"only markup", "<div><br/></div>", ""},
  };
  // The body rewrite touches "2015" but not "2016", "2017" or "1999". Markup-only input and the
  // line breaks at either end leave nothing.
  for (const Case& c : cases) EXPECT_EQ(CleanBody(c.input), c.expected) << c.name;
}

TEST(TrimLineBreaks, Examples) {
  const Case cases[] = {
      {"one line break", "\r\n", ""},
      {"only one leading pair dropped", "\r\n\r\nX", "\r\nX"},
      {"blank runs at both ends", "\r\n\r\n\r\nX\r\n\r\n\r\n", "\r\nX\r\n"},
      {"white-space lines removed, leading blanks of the next line stay", "A\r\n  \r\n\t\r\n  B", "A\r\n  B"},
      {"trailing blanks of a line stay", "A  \r\n\r\nB", "A  \r\nB"},
      {"bare line feeds unchanged", "A\n\nB", "A\n\nB"},
      {"full-width spaces are not blank", Gbk("A\r\n　　\r\nB"), Gbk("A\r\n　　\r\nB")},
      {"form feed and vertical tab are blank", "A\r\n\f\v\r\nB", "A\r\nB"},
      {"empty", "", ""},
  };
  // Only CRLF counts as a line break. A line holding only ASCII white space (space, TAB, FF, VT)
  // vanishes together with one break. A lone "\r\n" leaves nothing, and two or three leading pairs
  // leave one.
  for (const Case& c : cases) EXPECT_EQ(TrimLineBreaks(c.input), c.expected) << c.name;
}

}  // namespace

/*
 * Tests the paragraph-keeping path from GBK HTML to readable GBK text: ReadableText,
 * ReferenceCandidateLength, and the paragraphs and original modes of CleanTitle and CleanBody.
 * Cases are written in UTF-8, converted with Gbk before each call, and the result is converted
 * back with GbkToUtf8, so expectations read as plain characters. Paragraph mode turns block
 * elements and <br> into CRLF and decodes character references. Original mode drops references and
 * runs lines together.
 */
#include "pipeline/readable_text.h"

#include <gtest/gtest.h>

#include <string>

#include "pipeline/character_references.h"
#include "pipeline/text_cleaning.h"
#include "tests/support/gbk_literal.h"
#include "text/gbk_codec.h"
#include "text/stand_in_table.h"
#include "text/utf8.h"

namespace {

struct Case {
  const char* name;
  std::string html;      // UTF-8 here, GBK to the scanner
  std::string expected;  // UTF-8; a character GBK lacks as "?"
};

// Breaks go only between text runs, never at the very start or end, and are not doubled where the
// page already has CRLF; blanks between blocks stay before the added break, so "<p>a</p>
// <p>b</p>" gives "a   \r\nb". References decode exactly once, and a decoded "<" is never read as
// markup.
TEST(ReadableText, LineBreaksAndReferences) {
  const Case cases[] = {
      {"two <br /> between paragraphs", "第一段。<br /><br />第二段", "第一段。\r\n\r\n第二段"},
      {"<br> in any case and form", "a<BR>b<br/>c<br class=\"x\">d", "a\r\nb\r\nc\r\nd"},
      {"paragraphs on one line", "<p>第一段</p><p>第二段</p>", "第一段\r\n第二段"},
      {"blocks already on lines of their own", "<p>a</p>\r\n\r\n<p>b</p>\r\n", "a\r\n\r\nb\r\n"},
      {"blocks apart by blanks", "<p>a</p>   <p>b</p>", "a   \r\nb"},
      {"list items, headings, divisions", "<h2>标题</h2>正文<ul><li>一</li><li>二</li></ul><div>末</div>",
       "标题\r\n正文\r\n一\r\n二\r\n末"},
      {"table rows and cells", "<table><tr><td>甲</td><td>乙</td></tr><tr><td>丙</td></tr></table>", "甲\r\n乙\r\n丙"},
      {"blockquote inside a paragraph's text", "说：<blockquote>引文</blockquote>完", "说：\r\n引文\r\n完"},
      {"inline elements stay inline", "a<b>粗</b><span>c</span><a href=\"x\">d</a>", "a粗cd"},
      {"a block around all text adds nothing", "<div><p>只有一段</p></div>", "只有一段"},
      {"script and style blocks leave nothing", "a<script>x=\"<p>\";</script><style>p{}</style>b", "ab"},
      {"an ampersand", "AT&amp;T", "AT&T"},
      {"less-than", "&lt;100", "<100"},
      {"dialogue quotes", "&ldquo;走吧&rdquo;", "“走吧”"},
      {"hex reference", "&#x4E2D;文", "中文"},
      {"decimal reference", "&#20013;&#25991;", "中文"},
      {"no-break space between words", "a&nbsp;b", "a b"},
      {"em spaces as indentation", "&emsp;&emsp;段首", "  段首"},
      {"soft hyphen and zero-width joiner vanish", "a&shy;b&zwj;c", "abc"},
      {"a reference without its semicolon", "&sect2024 &amp", "§2024 &"},
      {"a name that is no reference stays", "AT&T; ok &bogus;", "AT&T; ok &bogus;"},
      {"decoded once only", "&amp;lt;", "&lt;"},
      {"a decoded tag is text", "&lt;p&gt;x&lt;/p&gt;", "<p>x</p>"},
      {"a Windows-1252 number", "&#150;", "–"},
      {"a number beyond Unicode", "&#4294967361;&#x110000;", "??"},
      {"a lone ampersand and hash", "a & b &#; &#x;", "a & b &#; &#x;"},
      {"a character GBK lacks", "笑&#x1F600;", "笑?"},
      {"entity-like text across a tag", "&am<b>p;</b>", "&amp;"},
      {"empty", "", ""},
  };
  // A null table makes every character GBK lacks come out as "?".
  for (const Case& c : cases) EXPECT_EQ(GbkToUtf8(ReadableText(Gbk(c.html), nullptr)), c.expected) << c.name;
}

TEST(ReadableText, CharactersGbkLacksTakeStandIns) {
  StandInTable standIns;
  // The input is pure ASCII, so it needs no Gbk conversion. U+1F600 appears twice, once in hex and
  // once in decimal.
  const std::string text = ReadableText("&#x1F600;&#128512;&#x20000;", &standIns);
  EXPECT_EQ(standIns.size(), 2u);  // one stand-in per distinct character
  EXPECT_EQ(GbkToUtf8(text, standIns), "😀😀𠀀");
}

TEST(ReadableText, ManyDistinctReferencesAreAllDecoded) {
  // More references than one parse of the decoder takes at a time.
  std::string html;
  // Each turn adds a decimal reference to a CJK character and a hex reference to "A" with zero to
  // six leading zeros, which gives 20 000 references in all.
  for (int i = 0; i < 10'000; ++i) {
    html += "&#" + std::to_string(0x4E00 + i) + ";";
    html += "&#x" + std::string(static_cast<std::size_t>(i % 7), '0') + "41;";
  }
  const std::string text = ReadableText(html, nullptr);
  // Each of the CJK characters U+4E00.. is in GBK; each second reference is "A".
  std::string want;
  for (int i = 0; i < 10'000; ++i) {
    std::string utf8;
    AppendUtf8(utf8, static_cast<char32_t>(0x4E00 + i));
    // The expected bytes are built in GBK directly, so the comparison is on raw bytes without
    // GbkToUtf8.
    want += Utf8ToGbk(utf8) + "A";
  }
  EXPECT_EQ(text, want);
}

TEST(ReferenceCandidateLength, FindsTheLongestPossibleReference) {
  const struct {
    std::string_view text;
    std::size_t length;
  } cases[] = {
      {"&amp;x", 5},
      {"&amp x", 4},
      {"&#65;", 5},
      {"&#x41", 5},
      {"&#xg", 0},
      {"&#;", 0},
      {"& ", 0},
      {"&", 0},
      {"&#0000000000000000065;", 22},
      {"&aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa;", 33},
  };
  // Each length is measured from offset 0, and 0 means no reference starts there. The semicolon
  // counts only when present, so "&amp x" gives 4. "&#xg" and "&#;" give 0 because no digit
  // follows. The long zero-padded decimal is taken whole, while the long name stops at 33 bytes
  // before its semicolon.
  for (const auto& c : cases) EXPECT_EQ(ReferenceCandidateLength(c.text, 0), c.length) << c.text;
}

TEST(CleanTitle, ParagraphsDecodeReferencesBeforeTheTitleTable) {
  const Case cases[] = {
      {"less-than becomes a book-title mark", "a &lt; b", "a《b"},       {"an ampersand", "AT&amp;T", "AT&T"},
      {"quotes and slashes", "&ldquo;走吧&rdquo;&#47;&quot;", "“走吧”"}, {"a line break goes", "上<br>下", "上下"},
      {"a no-break space goes like a blank", "a&nbsp;b", "ab"},
  };
  // References are decoded before the title table runs, so "&lt;" becomes "<" and then "《". The
  // decoded no-break space is removed like any blank.
  for (const Case& c : cases) {
    EXPECT_EQ(GbkToUtf8(CleanTitle(Gbk(c.html), MarkupCleaning::paragraphs)), c.expected) << c.name;
  }
  // The original cleaning, as before.
  EXPECT_EQ(CleanTitle("a &lt; b", MarkupCleaning::original), "ab");
}

// In paragraph mode "&#50;&#48;&#49;&#53;" decodes to "2015", which the year rewrite then turns
// into "2016". The original mode drops those references as entities and keeps only "年".
TEST(CleanBody, ParagraphsKeepLinesAndTheOriginalRunsThemTogether) {
  const struct {
    const char* name;
    std::string html, paragraphs, original;  // UTF-8
  } cases[] = {
      {"the novel page on one line", "第一段。<br /><br />第二段", "第一段。\r\n第二段", "第一段。第二段"},
      {"paragraphs", "<p>a</p><p>b</p>", "a\r\nb", "ab"},
      {"references", "AT&amp;T &lt;100 &ldquo;走吧&rdquo; &#x4E2D;文", "AT&T <100 “走吧” 中文", "ATT 100 走吧 文"},
      {"a page with its own line breaks", "\r\n<p>a</p>\r\n\r\n<p>b</p>\r\n", "a\r\nb", "a\r\nb"},
      {"years after decoding", "&#50;&#48;&#49;&#53;年", "2016年", "年"},
      {"only markup", "<div><br/></div>", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GbkToUtf8(CleanBody(Gbk(c.html), MarkupCleaning::paragraphs)), c.paragraphs) << c.name;
    EXPECT_EQ(GbkToUtf8(CleanBody(Gbk(c.html), MarkupCleaning::original)), c.original) << c.name;
  }
}

}  // namespace

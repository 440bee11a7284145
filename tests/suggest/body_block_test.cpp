#include "suggest/body_block.h"

#include <gtest/gtest.h>

#include "tests/support/gbk_literal.h"

namespace {

std::string BodyOf(const std::string& page) {
  const HtmlElementIndex index(page);
  const auto range = FindBodyRange(page, index);
  return range ? page.substr(range->begin, range->end - range->begin) : "<none>";
}

TEST(BodyBlock, TheBlockWithTheMostParagraphTextFromItsFirstToItsLastTextChild) {
  // A related list with long link texts, a leading info bar and a trailing
  // share bar inside the block, an ad between paragraphs.
  const std::string related =
      Gbk("<ul><li><a href=\"/1\">很长很长很长很长很长很长很长很长很长的相关文章标题</a></li></ul>");
  const std::string page = Gbk("<div id=\"c\"><div class=\"info\">来源：本站</div>\r\n<p>第一段正文文字。</p>"
                               "<div class=\"ad\">广告</div><p>第二段<b>正文</b>文字。</p>\r\n"
                               "<div class=\"share\"><a href=\"#\">分享</a></div></div>") +
                           related;
  EXPECT_EQ(BodyOf(page), Gbk("<p>第一段正文文字。</p><div class=\"ad\">广告</div><p>第二段<b>正文</b>文字。</p>"));
}

TEST(BodyBlock, TextLinesSeparatedByBreaks) {
  EXPECT_EQ(BodyOf(Gbk("<h1>章</h1><div id=\"c\">\r\n　　第一行文字<br /><br />\r\n　　第二行文字<br /></div>")),
            Gbk("\r\n　　第一行文字<br /><br />\r\n　　第二行文字"));
  EXPECT_EQ(BodyOf(Gbk("<div><a href=\"/x\">只有链接</a><script>var a = 1;</script></div>")), "<none>");
}

}  // namespace

#include "suggest/body_block.h"

#include <gtest/gtest.h>

#include "tests/support/gbk_literal.h"

namespace {

std::string BodyOf(const std::string& page, std::size_t notBefore = 0) {
  const HtmlElementIndex index(page);
  const auto range = FindBodyRange(page, index, notBefore);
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

// Paragraphs a block editor groups in divs of their own belong to the body,
// at either end too; a nested list of related links does not.
TEST(BodyBlock, NestedBlocksOfParagraphsBelongToTheBody) {
  const std::string first = Gbk("<p>第一段正文文字，写得足够长。</p>");
  const std::string nested = Gbk("<div class=\"group\"><div><p>第二段正文在一个嵌套的块里，也足够长。</p></div></div>");
  const std::string third = Gbk("<p>第三段正文文字，写得足够长。</p>");
  const std::string related = Gbk(
      "<div class=\"related\"><h4>相关</h4><ul><li><a href=\"/1\">很长很长很长很长的相关文章标题</a></li></ul></div>");
  EXPECT_EQ(BodyOf(Gbk("<div id=\"c\">") + first + nested + third + related + "</div>"), first + nested + third);
  EXPECT_EQ(BodyOf(Gbk("<div id=\"c\">") + first + third + nested + "</div>"), first + third + nested);
}

// The body's element is found by its prose wherever the paragraphs stand: as
// siblings with no wrapper of their own, nested a few blocks deep, or behind
// a headline and a byline inside the element.
TEST(BodyBlock, ProseWhereverItsParagraphsStand) {
  const std::string first = "<div class=\"para\">The first paragraph is long enough, and it has a comma.</div>";
  const std::string second = "<div class=\"para\">The second one, too, reads like a sentence of the story.</div>";
  const std::string nav = "<div class=\"nav\"><a href=\"/a\">World</a> <a href=\"/b\">Politics and business</a></div>";
  const std::string ad = "<div class=\"ad\"><a href=\"/buy\">Buy now</a></div>";
  const std::string deepFirst = "<div><div><p>A paragraph deep in two blocks, with enough words in it.</p></div></div>";
  const std::string deepSecond = "<div><div><p>Another one deep in two blocks, with a full stop.</p></div></div>";
  const std::string related =
      "<aside><ul><li><a href=\"/r\">A related story with a long headline of its own, linked</a></li></ul></aside>";
  const std::string headline = "<h1>The headline, as long as headlines are, of this story</h1>";
  const std::string byline = "<div class=\"byline\">By Jane Doe</div>";
  const struct {
    const char* kind;
    std::string page, body;
    bool afterHeadline = false;
  } cases[] = {
      {"sibling blocks without a wrapper", "<body>" + nav + first + ad + second + "<div>Copyright</div></body>",
       first + ad + second},
      {"nested blocks", "<article>" + deepFirst + deepSecond + related + "</article>", deepFirst + deepSecond},
      {"a headline and a byline inside", "<main>" + headline + byline + first + second + "</main>", first + second,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::size_t notBefore = c.afterHeadline ? c.page.find("</h1>") + 5 : 0;
    EXPECT_EQ(BodyOf(c.page, notBefore), c.body);
  }
}

}  // namespace

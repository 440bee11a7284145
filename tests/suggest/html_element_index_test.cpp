#include "suggest/html_element_index.h"

#include <gtest/gtest.h>

#include "tests/support/gbk_literal.h"

namespace {

std::string_view Bytes(std::string_view page, std::size_t begin, std::size_t end) {
  return page.substr(begin, end - begin);
}

const HtmlElement* First(const HtmlElementIndex& index, std::string_view tag) {
  for (const HtmlElement& element : index.Elements()) {
    if (element.tag == tag) return &element;
  }
  return nullptr;
}

// Offsets point at the GBK bytes of the page although the parser reads UTF-8,
// where every Chinese character is one byte longer; a stray byte that is no
// GBK character must not shift them either.
TEST(HtmlElementIndex, OffsetsAreBytesOfTheGbkPage) {
  const std::string page = Gbk("<html><head><title>标题－站名</title></head><body>中文") + "\x80" +
                           Gbk("<DIV Class=\"正文\"><p>第一段<a href='/a/1.html' >链接</a></DIV>尾</body></html>");
  const HtmlElementIndex index(page);

  const HtmlElement* div = First(index, "div");
  ASSERT_NE(div, nullptr);
  EXPECT_EQ(Bytes(page, div->openBegin, div->openEnd), Gbk("<DIV Class=\"正文\">"));
  EXPECT_EQ(Bytes(page, div->closeBegin, div->closeEnd), "</DIV>");
  EXPECT_EQ(div->className, Gbk("正文"));

  // <p> has no end tag: it ends where the parser closed it, before </DIV>.
  const HtmlElement* p = First(index, "p");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->closeBegin, p->closeEnd);
  EXPECT_EQ(p->closeBegin, div->closeBegin);

  const HtmlElement* a = First(index, "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Bytes(page, a->hrefNameBegin, a->hrefValueBegin), "href='");
  EXPECT_EQ(Bytes(page, a->hrefValueBegin, a->hrefValueEnd), "/a/1.html");
  EXPECT_EQ(a->hrefQuote, '\'');

  std::vector<std::string> texts;
  for (const HtmlTextRun& run : index.Texts()) texts.emplace_back(Bytes(page, run.begin, run.end));
  EXPECT_EQ(texts,
            (std::vector<std::string>{Gbk("标题－站名"), Gbk("中文") + "\x80", Gbk("第一段"), Gbk("链接"), Gbk("尾")}));

  // Every written tag, in page order; implied ones (none here) have no bytes.
  for (std::size_t t = 1; t < index.Tags().size(); ++t) EXPECT_LT(index.Tags()[t - 1].end, index.Tags()[t].begin + 1);
  EXPECT_EQ(Bytes(page, index.Tags().front().begin, index.Tags().front().end), "<html>");
}

TEST(HtmlElementIndex, UnquotedHrefAndUnknownTags) {
  const std::string page = "<BODY><X-CARD><A HREF=/art/5.htm>t</A></X-CARD></BODY>";
  const HtmlElementIndex index(page);
  const HtmlElement* a = First(index, "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->hrefQuote, 0);
  EXPECT_EQ(Bytes(page, a->hrefNameBegin, a->hrefValueBegin), "HREF=");
  EXPECT_EQ(Bytes(page, a->hrefValueBegin, a->hrefValueEnd), "/art/5.htm");
  EXPECT_NE(First(index, "x-card"), nullptr);
}

// Nesting is walked without recursion; a page nested without end is indexed
// as deep as a page may reasonably go, the rest left out.
TEST(HtmlElementIndex, DeeplyNestedPage) {
  std::string page;
  for (int i = 0; i < 900; ++i) page += "<div>";
  page += "x";
  EXPECT_EQ(HtmlElementIndex(page).Texts().size(), 1u);
  for (int i = 0; i < 100000; ++i) page += "<div>";
  page += "y";
  const HtmlElementIndex deep(page);
  ASSERT_EQ(deep.Texts().size(), 1u);
  EXPECT_EQ(page[deep.Texts().front().begin], 'x');

  // The end tags of paragraphs, whose start tags do not count, close nothing
  // that counts: items nested each in the one before stop as deep.
  std::string items;
  for (int i = 0; i < 100000; ++i) items += "<div><p>z</p>";
  EXPECT_LT(HtmlElementIndex(items).Texts().size(), 1100u);
}

}  // namespace

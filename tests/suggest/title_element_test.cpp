/*
 * Tests title matching on GBK pages built from UTF-8 literals. TitleCores strips the pieces that
 * every page title shares. FindTitleElement picks the element that shows a title core, and
 * OgTitleText reads the content of the og:title meta tag.
 */
#include "suggest/title_element.h"

#include <gtest/gtest.h>

#include "tests/support/gbk_literal.h"

namespace {

TEST(TitleElement, TitleCoresDropThePiecesEveryTitleShares) {
  // Only the tail " - 本地 - 晚报", shared by both titles, goes; the hyphen inside "甲-乙" is kept.
  EXPECT_EQ(TitleCores({Gbk("甲-乙 新闻 - 本地 - 晚报"), Gbk("丙丁 - 本地 - 晚报")}),
            (TextList{Gbk("甲-乙 新闻"), Gbk("丙丁")}));
  EXPECT_EQ(TitleCores({Gbk("一篇_站"), Gbk("两篇——站")}), (TextList{Gbk("一篇"), Gbk("两篇")}));
  // Titles made only of the shared piece stay whole rather than becoming empty.
  EXPECT_EQ(TitleCores({Gbk("站"), Gbk("站")}), (TextList{Gbk("站"), Gbk("站")}));
  // A single title has no other to share pieces with, so it is kept unchanged.
  EXPECT_EQ(TitleCores({Gbk("独篇 | 站")}), (TextList{Gbk("独篇 | 站")}));
}

// Gives the opening tag of the picked element, cut from openBegin to openEnd of the page; "" when
// FindTitleElement returns a negative index.
std::string TagOf(std::string_view page, std::string_view core) {
  const HtmlElementIndex index(page);
  const int found = FindTitleElement(page, index, {std::string(core)});
  if (found < 0) return "";
  const HtmlElement& element = index.Elements()[static_cast<std::size_t>(found)];
  return std::string(page.substr(element.openBegin, element.openEnd - element.openBegin));
}

TEST(TitleElement, HeadingBeforeNamedBeforeAnyOtherElement) {
  const std::string crumb = Gbk("<div class=\"crumb\">首页 &gt; <span>春天: 来了</span></div>");
  // The heading is picked over the crumb's span, though both show the title, and the core matches
  // even without the space after the colon.
  EXPECT_EQ(TagOf(crumb + Gbk("<h2 class=\"x\"><a href=\"/1\">春天: 来了</a></h2>"), Gbk("春天:来了")),
            "<h2 class=\"x\">");
  EXPECT_EQ(TagOf(crumb + Gbk("<div class=\"art-title\">春天: 来了</div>"), Gbk("春天: 来了")),
            "<div class=\"art-title\">");
  EXPECT_EQ(TagOf(crumb, Gbk("春天: 来了")), "<span>");
  // A heading that shows most of a title the <title> adds to.
  EXPECT_EQ(TagOf(Gbk("<h1>站名</h1><h2>春天来了吗</h2>"), Gbk("春天来了吗（图）")), "<h2>");
  // Nothing shows the title.
  EXPECT_EQ(TagOf(Gbk("<h1>站名</h1><p>别的</p>"), Gbk("春天")), "");
  const std::string headings = Gbk("<h1></h1><h1 id=\"b\">别的</h1>");
  const HtmlElementIndex index(headings);
  // FirstHeading passes over the empty h1 and gives the one with id "b".
  EXPECT_EQ(index.Elements()[static_cast<std::size_t>(FirstHeading(headings, index))].id, "b");
}

TEST(TitleElement, OgTitleIsReadFromItsMetaTag) {
  for (const char* page :
       {"<meta property=\"og:title\" content=\"春天\">", "<META content='春天' property='og:title' />"}) {
    const std::string text = Gbk(std::string("<html><head>") + page + "</head><body></body></html>");
    EXPECT_EQ(OgTitleText(text, HtmlElementIndex(text)), Gbk("春天")) << page;
  }
  const std::string none = Gbk("<meta name=\"description\" content=\"春天\">");
  EXPECT_EQ(OgTitleText(none, HtmlElementIndex(none)), "");
}

}  // namespace

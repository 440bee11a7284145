#include "suggest/link_rule_suggestion.h"

#include <gtest/gtest.h>

#include "tests/support/gbk_literal.h"
#include "text/gbk_codec.h"

namespace {

const char* const kTemplate = "http://site.test/list_(*).html";

// A listing page: a sidebar of the same address shape before the list (the
// same on every page), articles with pagination and an about link inside the
// list, categories outside.
std::string Listing(int page) {
  std::string items;
  for (int n = page * 10; n < page * 10 + 3; ++n) {
    items += "<li><a href=\"/a/" + std::to_string(n) + ".html\">" + Gbk("一篇足够长的文章标题") + "</a></li>\r\n";
  }
  return Gbk("<div id=\"hot\"><a href=\"/a/1.html\">热门文章标题很长很长很长</a> <a "
             "href=\"/a/2.html\">另一篇热门文章标题</a></div>\r\n"
             "<div class=\"cat\"><a href=\"/c/1.html\">本地</a></div>\r\n<ul class=\"list\">\r\n") +
         items + "<li><a href=\"/list_" + std::to_string(page + 1) + ".html\">" + Gbk("下一页") +
         "</a> <a href=\"/about/us.html\">" + Gbk("关于") + "</a></li>\r\n</ul>\r\n";
}

TEST(LinkRuleSuggestion, ArticleLinksWithoutTheSidebarOfTheSameShape) {
  const LinkRuleSuggestion s = SuggestLinkRules(kTemplate, Listing(1), Listing(2));
  ASSERT_TRUE(s.found) << GbkToUtf8(s.failure);
  EXPECT_EQ(s.regionBefore, "<ul class=\"list\">");
  EXPECT_EQ(s.linkPrefix, "href=\"");
  EXPECT_EQ(s.linkSuffix, "\"");
  EXPECT_EQ(s.includeLines, "/a/");  // a folder rather than the ".html" every page has
  EXPECT_EQ(s.firstPageLinks,
            (TextList{"http://site.test/a/10.html", "http://site.test/a/11.html", "http://site.test/a/12.html"}));
  EXPECT_EQ(s.secondPageLinks.size(), 3u);
}

TEST(LinkRuleSuggestion, IncludeAndExcludeLinesForLinksInTheArticlesFolder) {
  // Pagination in the articles' folder: a second include line rejects one
  // kind, an exclude line the other.
  auto page = [](int p) {
    std::string text = "<div id=\"list\">";
    for (int n = p * 10; n < p * 10 + 3; ++n) {
      text += "<p><a href=\"/news/" + std::to_string(n) + ".html\">" + Gbk("新闻标题比较长") + "</a></p>";
    }
    return text + "<a href=\"/news/?page=" + std::to_string(p + 1) + "\">next</a><a href=\"/news/list_" +
           std::to_string(p + 1) + ".html\">more</a></div>";
  };
  const LinkRuleSuggestion s = SuggestLinkRules(kTemplate, page(1), page(2));
  ASSERT_TRUE(s.found) << GbkToUtf8(s.failure);
  EXPECT_EQ(s.includeLines, "/news/\r\n.html");
  EXPECT_EQ(s.excludeLines, "/news/list_");
  EXPECT_EQ(s.firstPageLinks.size(), 3u);
}

TEST(LinkRuleSuggestion, SaysWhyItCannotDecide) {
  const struct {
    std::string first, second;
    const char* reason;
  } cases[] = {
      {"<p>nothing</p>", Listing(2), "链接：第一页没有链接"},
      {Listing(1), "", "链接：第二页没有链接"},
      {Listing(1), Listing(1), "链接：没有一组同样形状的链接在两页上都出现而地址不同（两页的列表是否一样？）"},
  };
  for (const auto& c : cases) {
    const LinkRuleSuggestion s = SuggestLinkRules(kTemplate, c.first, c.second);
    EXPECT_FALSE(s.found);
    EXPECT_EQ(GbkToUtf8(s.failure), c.reason);
    EXPECT_TRUE(s.regionBefore.empty() && s.firstPageLinks.empty());
  }
}

}  // namespace

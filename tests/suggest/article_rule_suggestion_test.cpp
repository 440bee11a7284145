#include "suggest/article_rule_suggestion.h"

#include <gtest/gtest.h>

#include "tests/support/gbk_literal.h"
#include "text/gbk_codec.h"

namespace {

std::string Article(const std::string& title, const std::string& heading) {
  return Gbk("<html><head><title>" + title + "_晚报</title></head><body>\r\n" + heading + "\r\n<div id=\"c\">\r\n<p>" +
             title +
             "的第一段正文，写得足够长。</p>\r\n<p>第二段正文。</p>\r\n</div>\r\n"
             "<div class=\"share\">分享</div></body></html>");
}

TEST(ArticleRuleSuggestion, MarkersThatServeEveryPage) {
  const ArticleRuleSuggestion s = SuggestArticleRules(
      {Article("春", "<h1>春</h1>"), Article("夏天", "<h1>夏天</h1>"), Article("秋", "<h1>秋</h1>")});
  ASSERT_TRUE(s.titleFound && s.bodyFound) << GbkToUtf8(s.titleFailure + s.bodyFailure);
  EXPECT_EQ(s.titleBefore, "<h1>");
  EXPECT_EQ(s.titleAfter, "</h1>");
  EXPECT_EQ(s.bodyBefore, "<div id=\"c\">");
  EXPECT_EQ(s.bodyAfter, "</div>");
  EXPECT_EQ(s.firstTitle, Gbk("春"));
  EXPECT_EQ(s.firstBody, Gbk("春的第一段正文，写得足够长。\r\n第二段正文。"));
}

TEST(ArticleRuleSuggestion, EachPartSaysWhyItCannotDecide) {
  // The title stands in an h1 on one page and after a menu in an h2 on the
  // other: no common markers; the body is still found.
  const ArticleRuleSuggestion s =
      SuggestArticleRules({Article("春", "<h1>春</h1>"), Article("夏", "<p>菜单</p><h2>夏</h2>")});
  EXPECT_FALSE(s.titleFound);
  EXPECT_EQ(GbkToUtf8(s.titleFailure), "标题：找不到在每篇文章的同一位置都能截出标题的标记");
  EXPECT_TRUE(s.titleBefore.empty());
  EXPECT_TRUE(s.bodyFound);

  const ArticleRuleSuggestion empty = SuggestArticleRules({Gbk("<a href=\"/\">首页</a>")});
  EXPECT_EQ(GbkToUtf8(empty.titleFailure), "标题：第1篇文章里没有与网页标题相同的元素，也没有 h1");
  EXPECT_EQ(GbkToUtf8(empty.bodyFailure), "正文：第1篇文章里没有成段的文字");
}

}  // namespace

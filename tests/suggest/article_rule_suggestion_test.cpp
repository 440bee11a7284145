#include "suggest/article_rule_suggestion.h"

#include <gtest/gtest.h>

#include "tests/support/gbk_literal.h"
#include "text/gbk_codec.h"

namespace {

std::string Article(const std::string& title, const std::string& heading, const std::string& extra = "") {
  return Gbk("<html><head><title>" + title + "_晚报</title></head><body>\r\n" + heading + "\r\n<div id=\"c\">\r\n<p>" +
             title + "的第一段正文，写得足够长。</p>\r\n<p>" + title + "的第二段。</p>\r\n" + extra +
             "</div>\r\n<div class=\"share\">分享</div></body></html>");
}

std::vector<ArticlePage> Pages(const std::vector<std::string>& sources) {
  std::vector<ArticlePage> pages;
  for (std::size_t i = 0; i < sources.size(); ++i) pages.push_back({"http://h/" + std::to_string(i + 1), sources[i]});
  return pages;
}

TEST(ArticleRuleSuggestion, MarkersThatServeEveryPage) {
  const ArticleRuleSuggestion s = SuggestArticleRules(
      Pages({Article("春", "<h1>春</h1>"), Article("夏天", "<h1>夏天</h1>"), Article("秋", "<h1>秋</h1>")}));
  ASSERT_TRUE(s.title.found && s.body.found);
  EXPECT_EQ(s.titleBefore, "<h1>");
  EXPECT_EQ(s.titleAfter, "</h1>");
  EXPECT_EQ(s.bodyBefore, "<div id=\"c\">");
  EXPECT_EQ(s.bodyAfter, "</div>");
  EXPECT_EQ(s.title.held, 3u);
  EXPECT_EQ(s.body.held, 3u);
  EXPECT_TRUE(s.title.notHeld.empty());
  EXPECT_EQ(s.firstTitle, Gbk("春"));
  EXPECT_EQ(s.firstBody, Gbk("春的第一段正文，写得足够长。\r\n春的第二段。"));
}

// A line most bodies repeat (an editor line) is offered as a find line, and
// the body is checked with it removed; a line of one body is not.
TEST(ArticleRuleSuggestion, LinesMostBodiesRepeatBecomeFindLines) {
  const std::string editor = "<p>（责任编辑：王五）</p>\r\n";
  const ArticleRuleSuggestion s = SuggestArticleRules(
      Pages({Article("春", "<h1>春</h1>", editor), Article("夏天", "<h1>夏天</h1>", editor),
             Article("秋", "<h1>秋</h1>", editor + "<p>秋天独有的一行。</p>"), Article("冬", "<h1>冬</h1>")}));
  ASSERT_TRUE(s.body.found);
  EXPECT_EQ(GbkToUtf8(s.findLines), "（责任编辑：王五）");
  EXPECT_EQ(s.firstBody, Gbk("春的第一段正文，写得足够长。\r\n春的第二段。"));
}

// One page of four has another template: the markers of the other three are
// taken, the part held on three and names the fourth.
TEST(ArticleRuleSuggestion, APageTheMarkersMissIsNamed) {
  const ArticleRuleSuggestion s =
      SuggestArticleRules(Pages({Article("春", "<h1>春</h1>"), Article("夏", "<h1>夏</h1>"),
                                 Article("秋", "<h1>秋</h1>"), Article("冬", "<p>菜单</p><h2>冬</h2>")}));
  ASSERT_TRUE(s.title.found);
  EXPECT_EQ(s.title.sampled, 4u);
  EXPECT_EQ(s.title.held, 3u);
  EXPECT_EQ(s.title.notHeld, TextList{"http://h/4"});
}

// One table per title fault: the element a run would take gives every
// article the same title, or nothing agrees with the page titles.
TEST(ArticleRuleSuggestion, TitlesThatWouldOverwriteEachOtherFail) {
  const struct {
    const char* kind;
    std::vector<std::string> pages;
    SuggestionFailure failure;
  } cases[] = {
      // The site's logo is the first h1 and nothing else shows the title.
      {"a constant h1",
       {Gbk("<title>春</title><h1>新闻中心</h1><div id=\"c\"><p>第一段正文写得很长很长。</p></div>"),
        Gbk("<title>夏</title><h1>新闻中心</h1><div id=\"c\"><p>第二篇的正文也写得很长。</p></div>")},
       SuggestionFailure::noTitleElement},
      // Most articles carry one title.
      {"one title for most",
       {Article("春", "<h1>春</h1>", "<p>第一篇</p>"), Article("春", "<h1>春</h1>", "<p>第二篇</p>"),
        Article("春", "<h1>春</h1>", "<p>第三篇</p>"), Article("秋", "<h1>秋</h1>")},
       SuggestionFailure::titlesShared},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const ArticleRuleSuggestion s = SuggestArticleRules(Pages(c.pages));
    EXPECT_FALSE(s.title.found);
    EXPECT_EQ(s.title.failure, c.failure);
    EXPECT_TRUE(s.titleBefore.empty());
    EXPECT_TRUE(s.body.found);
  }
  const ArticleRuleSuggestion shared = SuggestArticleRules(Pages(cases[1].pages));
  EXPECT_EQ(shared.title.detail, (TextList{"http://h/1", "http://h/2", "http://h/3"}));
  // Two articles of three under one title are two articles that share a title.
  EXPECT_TRUE(SuggestArticleRules(
                  Pages({Article("春", "<h1>春</h1>"), Article("春", "<h1>春</h1>"), Article("秋", "<h1>秋</h1>")}))
                  .title.found);
}

TEST(ArticleRuleSuggestion, EachPartSaysWhyItCannotDecide) {
  const ArticleRuleSuggestion none = SuggestArticleRules(Pages({"", ""}));
  EXPECT_EQ(none.title.failure, SuggestionFailure::noArticles);
  EXPECT_EQ(none.body.failure, SuggestionFailure::noArticles);

  const ArticleRuleSuggestion empty = SuggestArticleRules(Pages({Gbk("<a href=\"/\">首页</a>")}));
  EXPECT_EQ(empty.title.failure, SuggestionFailure::noTitleElement);
  EXPECT_EQ(empty.body.failure, SuggestionFailure::noBodyText);

  // The title stands in an h1 on one page and in an h2 after a menu on the other.
  const ArticleRuleSuggestion split =
      SuggestArticleRules(Pages({Article("春", "<h1>春</h1>"), Article("夏", "<p>菜单</p><h2>夏</h2>")}));
  EXPECT_EQ(split.title.failure, SuggestionFailure::noTitleMarkers);
  EXPECT_TRUE(split.body.found);
}

}  // namespace

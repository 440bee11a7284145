#include "suggest/article_rule_suggestion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "pipeline/filter_rules.h"
#include "pipeline/marker_cutting.h"
#include "pipeline/text_cleaning.h"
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

// Sampled articles that are one page under other headlines: the lines they
// share are their text, not the site's; only a line that articles with other
// bodies repeat is offered for step 6.
TEST(ArticleRuleSuggestion, OnePageUnderSeveralHeadlinesKeepsItsText) {
  const auto page = [](const std::string& title, const std::string& body, const std::string& editor) {
    return Gbk("<html><head><title>" + title + "_晚报</title></head><body><h1>" + title + "</h1><div id=\"c\">\r\n<p>" +
               body + "</p>\r\n<p>" + body + "的第二段。</p>\r\n" + editor + "</div></body></html>");
  };
  const std::string editor = "<p>（责任编辑：王五）</p>\r\n";
  const ArticleRuleSuggestion twoPages = SuggestArticleRules(
      Pages({page("甲", "同一篇的正文写得足够长", editor), page("乙", "另一篇的正文也足够长", editor),
             page("丙", "同一篇的正文写得足够长", editor), page("丁", "另一篇的正文也足够长", editor),
             page("戊", "同一篇的正文写得足够长", editor)}));
  ASSERT_TRUE(twoPages.body.found && twoPages.title.found);
  EXPECT_EQ(twoPages.findLines, "");
  EXPECT_EQ(GbkToUtf8(twoPages.firstBody),
            "同一篇的正文写得足够长\r\n同一篇的正文写得足够长的第二段。\r\n（责任编辑：王五）");

  const ArticleRuleSuggestion threePages = SuggestArticleRules(
      Pages({page("甲", "第一篇的正文写得足够长", editor), page("乙", "第二篇的正文也足够长", editor),
             page("丙", "第一篇的正文写得足够长", editor), page("丁", "第三篇的正文同样够长", editor)}));
  EXPECT_EQ(GbkToUtf8(threePages.findLines), "（责任编辑：王五）");
}

// Characters GBK lacks in the bodies (curly quotes, dashes) make the files
// UTF-8; a stray one, or many outside the body, do not.
TEST(ArticleRuleSuggestion, BodiesWithCharactersGbkLacksGoToUtf8Files) {
  const std::vector<std::string> sources = {Article("春", "<h1>春</h1>"), Article("夏天", "<h1>夏天</h1>"),
                                            Article("秋", "<h1>秋</h1>")};
  const auto inBody = [&](std::size_t page, std::size_t n) {
    const std::size_t at = sources[page].find("<p>") + 3;
    std::vector<std::size_t> lacking;
    for (std::size_t i = 0; i < n; ++i) lacking.push_back(at + i);
    return lacking;
  };
  const struct {
    const char* kind;
    std::vector<std::vector<std::size_t>> lackingAt;
    std::size_t counted;
    bool utf8;
  } cases[] = {
      {"none", {{}, {}, {}}, 0, false},
      {"a stray one", {{}, inBody(1, 1), {}}, 1, false},
      {"outside the body only", {{5, 6, 7}, {8, 9}, {}}, 0, false},
      {"several in the bodies", {inBody(0, 2), inBody(1, 1), {}}, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::vector<ArticlePage> pages = Pages(sources);
    for (std::size_t i = 0; i < pages.size(); ++i) pages[i].lackingAt = c.lackingAt[i];
    const ArticleRuleSuggestion s = SuggestArticleRules(pages);
    ASSERT_TRUE(s.body.found);
    EXPECT_EQ(s.charactersGbkLacks, c.counted);
    EXPECT_EQ(s.utf8Files, c.utf8);
  }
}

// A headline whose tag differs on every article, with text right before it:
// no marker brackets it, and the og:title tag, which holds the same title,
// gives the title instead.
TEST(ArticleRuleSuggestion, HeadlinesWrittenDifferentlyFallBackToTheOgTitle) {
  std::vector<std::string> sources;
  for (const std::string title : {"春", "夏天", "秋"}) {
    sources.push_back(Gbk("<html><head><title>" + title + "_晚报</title><meta property=\"og:title\" content=\"" +
                          title + "\"></head><body><div>导航 <h1 id=\"t-" + title + "\">" + title +
                          "</h1></div>\r\n<div id=\"c\">\r\n<p>" + title +
                          "的正文写得足够长，不止一句。</p>\r\n</div></body></html>"));
  }
  const ArticleRuleSuggestion s = SuggestArticleRules(Pages(sources));
  ASSERT_TRUE(s.title.found);
  EXPECT_EQ(s.titleBefore, "og:title\" content=\"");
  EXPECT_EQ(s.titleAfter, "\"");
  EXPECT_EQ(s.title.held, 3u);
  EXPECT_EQ(s.firstTitle, Gbk("春"));
}

// Lines every body repeats that would take most of a paragraph-long body
// are not all offered: the longest go until each body keeps most of its text.
TEST(ArticleRuleSuggestion, FindLinesNeverTakeMostOfABody) {
  std::string repeated;
  for (const char* line :
       {"这一行在每篇文章里都一样，而且写得相当长，占了不少字", "这一行也在每篇文章里重复出现，同样写得很长很长",
        "第三行重复的文字，放在每一篇的正文末尾，也很长", "第四行还是重复的文字，让重复的部分占去正文的大半",
        "短行重复"}) {
    repeated += std::string("<p>") + line + "</p>\r\n";
  }
  std::vector<std::string> sources;
  for (const std::string title : {"春", "夏天", "秋", "冬"}) {
    sources.push_back(Article(title, "<h1>" + title + "</h1>", repeated));
  }
  const ArticleRuleSuggestion s = SuggestArticleRules(Pages(sources));
  ASSERT_TRUE(s.body.found);
  EXPECT_FALSE(s.findLines.empty());
  for (const std::string& source : sources) {
    const std::string body = CleanBody(CutByPairs(source, s.bodyBefore, s.bodyAfter));
    const auto visible = [](const std::string& text) {
      return std::count_if(text.begin(), text.end(), [](char c) { return c != ' ' && c != '\r' && c != '\n'; });
    };
    EXPECT_GE(2 * visible(ApplyReplaceRules(body, s.findLines, "")), visible(body)) << GbkToUtf8(s.findLines);
  }
}

}  // namespace

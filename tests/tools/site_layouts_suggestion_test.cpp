// 自动识别 end to end on live test layouts: suggested from pages fetched over
// loopback, then collected with the pipeline and measured against the truth.
#include <gtest/gtest.h>

#include <algorithm>

#include "network/page_fetcher.h"
#include "suggest/rule_suggestion.h"
#include "text/gbk_codec.h"
#include "tools/site_layouts/suggestion_score.h"

namespace {

const SiteLayout& Layout(std::string_view name) {
  const auto& layouts = SiteLayouts();
  return *std::find_if(layouts.begin(), layouts.end(), [&](const SiteLayout& l) { return l.name == name; });
}

// A novel site (chapter list after a "newest" list of the same address shape,
// body in <br> lines) and an old capitalised site (unquoted HREF=, title in
// FONT inside a cell).
TEST(SiteLayoutsSuggestion, CollectsEveryArticleOfTwoLayouts) {
  for (const char* name : {"novel", "legacy"}) {
    SCOPED_TRACE(name);
    const SuggestionScore score = ScoreSuggestion(Layout(name));
    ASSERT_TRUE(score.served);
    ASSERT_TRUE(score.suggestion.links.found) << GbkToUtf8(score.suggestion.report);
    EXPECT_EQ(score.linkPrecision, 1.0);
    EXPECT_EQ(score.linkRecall, 1.0);
    EXPECT_EQ(score.titlesExact, score.articles);
    EXPECT_GE(score.bodyPrecision, 0.95);
    EXPECT_GE(score.bodyRecall, 0.95);
    EXPECT_EQ(score.suggestion.articleAddresses.size(), 8u);  // every article of the first listing page
  }
  const SuggestionScore legacy = ScoreSuggestion(Layout("legacy"));
  EXPECT_EQ(legacy.suggestion.links.linkPrefix, "HREF=");
  EXPECT_EQ(legacy.suggestion.links.linkSuffix, ">");
}

// Nothing to fetch: the link part fails with its reason, no article is
// fetched and the article part stays undecided; the report says why.
TEST(SiteLayoutsSuggestion, UnreachableSiteReportsTheLinkPart) {
  std::vector<std::string> asked;
  std::string log;
  const RuleSuggestion suggestion = SuggestRules(
      " http://127.0.0.1:1/list_(*).html ", "3", "2",
      [&](std::string& address) {
        asked.push_back(address);
        return std::string();
      },
      [&](std::string_view line) { log += line; });
  EXPECT_EQ(asked, (std::vector<std::string>{"http://127.0.0.1:1/list_3.html", "http://127.0.0.1:1/list_5.html"}));
  EXPECT_EQ(GbkToUtf8(log),
            "自动识别：读取 http://127.0.0.1:1/list_3.html（没有内容）\r\n"
            "自动识别：读取 http://127.0.0.1:1/list_5.html（没有内容）\r\n");
  EXPECT_FALSE(suggestion.links.found);
  EXPECT_FALSE(suggestion.article.titleFound || suggestion.article.bodyFound);
  EXPECT_EQ(GbkToUtf8(suggestion.report), "链接：第一页没有链接\r\n");
}

}  // namespace

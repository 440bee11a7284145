// 自动识别 end to end on live test layouts: suggested from pages fetched over
// loopback, then collected with the pipeline and measured against the truth.
#include <gtest/gtest.h>

#include <algorithm>

#include "network/page_fetcher.h"
#include "suggest/rule_suggestion.h"
#include "text/gbk_codec.h"
#include "tools/site_layouts/real_pages.h"
#include "tools/site_layouts/real_site.h"
#include "tools/site_layouts/suggestion_score.h"

namespace {

const SiteLayout& Layout(std::string_view name) {
  const auto& layouts = SiteLayouts();
  return *std::find_if(layouts.begin(), layouts.end(), [&](const SiteLayout& l) { return l.name == name; });
}

void ExpectTheAim(const SuggestionScore& score) {
  ASSERT_TRUE(score.served);
  ASSERT_TRUE(score.suggestion.links.found) << static_cast<int>(score.suggestion.links.failure);
  EXPECT_EQ(score.linkPrecision, 1.0);
  EXPECT_EQ(score.linkRecall, 1.0);
  EXPECT_EQ(score.titlesExact, score.articles);
  EXPECT_GE(score.bodyF1, 0.95);
}

// Every layout, each a kind of site (see site_layouts.cpp): the suggested
// rules collect every article, its title exact, its body as written.
TEST(SiteLayoutsSuggestion, CollectsEveryArticleOfEveryLayout) {
  for (const SiteLayout& layout : SiteLayouts()) {
    SCOPED_TRACE(layout.name);
    const SuggestionScore score = ScoreSuggestion(layout);
    ExpectTheAim(score);
    EXPECT_EQ(score.suggestion.articleAddresses.size(), 8u);  // every article of the first listing page
  }
  const SuggestionScore legacy = ScoreSuggestion(Layout("legacy"));
  EXPECT_EQ(legacy.suggestion.links.linkPrefix, "HREF=");
  EXPECT_EQ(legacy.suggestion.links.linkSuffix, ">");
}

// Nothing to fetch: the link part fails with its reason, no article is
// fetched and the article part stays undecided; the report says why.
TEST(SiteLayoutsSuggestion, UnreachableSiteReportsTheLinkPart) {
  std::vector<std::string> asked, told;
  const RuleSuggestion suggestion = SuggestRules(
      " http://127.0.0.1:1/list_(*).html ", "3", "2",
      [&](std::string& address) {
        asked.push_back(address);
        return std::string();
      },
      [&](std::string_view address, bool arrived) {
        EXPECT_FALSE(arrived);
        told.emplace_back(address);
      });
  EXPECT_EQ(asked, (std::vector<std::string>{"http://127.0.0.1:1/list_3.html", "http://127.0.0.1:1/list_5.html"}));
  EXPECT_EQ(told, asked);
  EXPECT_EQ(suggestion.fetches, 2u);
  EXPECT_FALSE(suggestion.links.found);
  EXPECT_EQ(suggestion.links.failure, SuggestionFailure::firstPageWithoutLinks);
  EXPECT_FALSE(suggestion.article.title.found || suggestion.article.body.found);
}

// One real site's saved pages behind listing pages of its address shape
// (letter-digit ids written scheme-relative), when they are beside the
// repository.
TEST(SiteLayoutsSuggestion, ARealSiteWhenItsPagesArePresent) {
  std::string missing;
  const std::vector<RealSite> sites =
      ReadRealSites(RealPagesFolder(), missing, [](std::string_view name) { return name == "ifeng"; });
  const auto site = std::find_if(sites.begin(), sites.end(), [](const RealSite& s) { return s.name == "ifeng"; });
  if (site == sites.end()) GTEST_SKIP() << (missing.empty() ? "no ifeng folder in the real pages" : missing);
  RealSiteServer server(*site);
  ASSERT_TRUE(server.Start());
  const SuggestionScore score = ScoreSuggestion(server.UnderTest());
  ExpectTheAim(score);
  EXPECT_EQ(score.articles, static_cast<int>(site->articles.size()));
  EXPECT_LE(score.fetches, static_cast<int>(kSuggestionFetchBudget));
}

}  // namespace

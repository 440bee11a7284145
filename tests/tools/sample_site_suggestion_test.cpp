// 自动识别 on the sample news site: the suggested rules collect what the
// window's hand-written rules collect.
#include <gtest/gtest.h>

#include <map>

#include "network/page_fetcher.h"
#include "pipeline/link_extraction.h"
#include "pipeline/marker_cutting.h"
#include "pipeline/text_cleaning.h"
#include "suggest/rule_suggestion.h"
#include "text/gbk_codec.h"
#include "text/text_primitives.h"
#include "tools/sample_site/sample_site.h"

namespace {

// The texts of the ten rule boxes, in the order both initialisers below use: region pair, link
// pair, exclude and include words, title pair, body pair.
struct Rules {
  std::string regionBefore, regionAfter, linkPrefix, linkSuffix, excludeLines, includeLines;
  std::string titleBefore, titleAfter, bodyBefore, bodyAfter;
};

// Every page of the range through steps 2 to 5, as a run does it: the files
// it would write, title to body (a later article of the same title replaces
// the earlier file).
std::map<std::string, std::string> CollectedFiles(const std::string& urlTemplate, int pages, const Rules& rules) {
  std::map<std::string, std::string> files;
  // Pages run from 1 through `pages` inclusive, each built from the template with its decimal
  // number.
  for (int page = 1; page <= pages; ++page) {
    std::string address = BuildPageAddress(urlTemplate, DecimalText(page));
    const std::string source = FetchPage(address);
    TextList links;
    // Links are taken only from the region cut between the region markers, then filtered by the
    // exclude and include words.
    ExtractLinks(urlTemplate, CutByPairs(source, rules.regionBefore, rules.regionAfter), rules.linkPrefix,
                 rules.linkSuffix, rules.excludeLines, rules.includeLines, links);
    for (std::string link : links) {
      const std::string article = FetchPage(link);
      const std::string title = CleanTitle(CutByPairs(article, rules.titleBefore, rules.titleAfter));
      const std::string body = CleanBody(CutByPairs(article, rules.bodyBefore, rules.bodyAfter));
      // An article whose title or body comes out empty writes no file, so it is left out of the
      // map.
      if (!title.empty() && !body.empty()) files[title] = body;
    }
  }
  return files;
}

TEST(SampleSiteSuggestion, SuggestedRulesCollectWhatTheHandWrittenRulesCollect) {
  SampleSite site;
  ASSERT_TRUE(site.Start());
  const std::string urlTemplate = site.ListingTemplate();
  const RuleSuggestion suggestion = SuggestRules(
      urlTemplate, "1", "1", [](std::string& address) { return FetchPage(address); }, [](std::string_view, bool) {});
  ASSERT_TRUE(suggestion.links.found) << static_cast<int>(suggestion.links.failure);
  ASSERT_TRUE(suggestion.article.title.found) << static_cast<int>(suggestion.article.title.failure);
  ASSERT_TRUE(suggestion.article.body.found) << static_cast<int>(suggestion.article.body.failure);
  // Five links on the first listing page and five held titles, with seven fetches in all.
  EXPECT_EQ(suggestion.links.firstPageLinks.size(), 5u);
  EXPECT_EQ(suggestion.article.title.held, 5u);
  EXPECT_EQ(suggestion.article.firstTitle, Utf8ToGbk("问答：AB？"));
  EXPECT_EQ(suggestion.fetches, 7u);

  const Rules suggested{suggestion.links.regionBefore,  suggestion.links.regionAfter,  suggestion.links.linkPrefix,
                        suggestion.links.linkSuffix,    suggestion.links.excludeLines, suggestion.links.includeLines,
                        suggestion.article.titleBefore, suggestion.article.titleAfter, suggestion.article.bodyBefore,
                        suggestion.article.bodyAfter};
  // The region runs from the wrapper div to the rightbox div. Links sit between href=" and ",
  // those containing "page" are excluded, and those containing "news" are kept.
  const Rules handWritten{"<div id=\"wrapper\">",
                          "<div class=\"rightbox\">",
                          "href=\"",
                          "\"",
                          "page",
                          "news",
                          "<div id=\"main_title\">",
                          "</div>",
                          "<div id=\"main_content\">",
                          "</div>"};
  const auto expected = CollectedFiles(urlTemplate, 10, handWritten);
  EXPECT_EQ(expected.size(), 49u);
  // Whole maps are compared, so every title and its cleaned body must match, not just the count of
  // 49.
  EXPECT_EQ(CollectedFiles(urlTemplate, 10, suggested), expected);
}

}  // namespace

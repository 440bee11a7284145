#include "tools/site_layouts/suggestion_score.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "network/page_fetcher.h"
#include "pipeline/link_extraction.h"
#include "pipeline/marker_cutting.h"
#include "pipeline/text_cleaning.h"
#include "text/gbk_codec.h"
#include "text/text_primitives.h"
#include "tools/site_layouts/layout_site.h"

namespace {

// The characters of a GBK text without white space (the full-width space included).
std::u16string Characters(std::string_view gbk) {
  std::u16string kept;
  for (char16_t c : GbkToUtf16(gbk)) {
    if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n' && c != u'\u3000') kept += c;
  }
  return kept;
}

std::size_t CommonSubsequence(const std::u16string& a, const std::u16string& b) {
  std::vector<std::size_t> row(b.size() + 1, 0), next(b.size() + 1, 0);
  for (char16_t x : a) {
    for (std::size_t j = 0; j < b.size(); ++j) next[j + 1] = x == b[j] ? row[j] + 1 : std::max(row[j + 1], next[j]);
    std::swap(row, next);
  }
  return row[b.size()];
}

double Ratio(double part, double whole) { return whole > 0 ? part / whole : 0; }

}  // namespace

SuggestionScore ScoreSuggestion(const SiteLayout& layout) {
  SuggestionScore score;
  LayoutSite site(layout);
  if (!site.Start()) return score;
  score.served = true;
  const std::string urlTemplate = site.ListingTemplate();
  score.suggestion = SuggestRules(
      urlTemplate, "1", "1", [](std::string& address) { return FetchPage(address); }, [](std::string_view) {});
  const LinkRuleSuggestion& links = score.suggestion.links;
  const ArticleRuleSuggestion& article = score.suggestion.article;

  std::map<std::string, int> truth;  // address -> article number
  for (int page = 1; page <= site.Pages(); ++page) {
    for (int n : site.ArticlesOfPage(page)) truth[site.ArticleAddress(n)] = n;
  }
  std::set<std::string> collected;
  for (int page = 1; page <= site.Pages(); ++page) {
    std::string address = BuildPageAddress(urlTemplate, DecimalText(page));
    TextList found;
    ExtractLinks(urlTemplate, CutByPairs(FetchPage(address), links.regionBefore, links.regionAfter), links.linkPrefix,
                 links.linkSuffix, links.excludeLines, links.includeLines, found);
    collected.insert(found.begin(), found.end());
  }
  std::size_t hits = 0;
  double common = 0, collectedChars = 0, trueChars = 0;
  for (const auto& [address, number] : truth) {
    const std::u16string trueBody = Characters(Utf8ToGbk([&] {
      std::string body;
      for (const std::string& paragraph : TrueBody(number)) body += paragraph;
      return body;
    }()));
    trueChars += static_cast<double>(trueBody.size());
    if (!collected.count(address)) continue;
    ++hits;
    std::string articleAddress = address;
    const std::string page = FetchPage(articleAddress);
    const std::string title = CleanTitle(CutByPairs(page, article.titleBefore, article.titleAfter));
    if (!title.empty() && title == CleanTitle(Utf8ToGbk(layout.shownTitle(number)))) ++score.titlesExact;
    const std::u16string body = Characters(CleanBody(CutByPairs(page, article.bodyBefore, article.bodyAfter)));
    collectedChars += static_cast<double>(body.size());
    common += static_cast<double>(CommonSubsequence(body, trueBody));
  }
  score.articles = static_cast<int>(truth.size());
  score.linkPrecision = Ratio(static_cast<double>(hits), static_cast<double>(collected.size()));
  score.linkRecall = Ratio(static_cast<double>(hits), static_cast<double>(truth.size()));
  score.bodyPrecision = Ratio(common, collectedChars);
  score.bodyRecall = Ratio(common, trueChars);
  return score;
}

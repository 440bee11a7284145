#include "suggest/rule_suggestion.h"

#include <algorithm>

#include "pipeline/listing_address.h"
#include "text/gbk_codec.h"
#include "text/text_primitives.h"

namespace {

std::string FetchLogged(std::string address, const PageFetch& fetch, const SuggestionProgress& progress) {
  std::string page = fetch(address);
  progress(Utf8ToGbk("自动识别：读取 ") + address + Utf8ToGbk(page.empty() ? "（没有内容）" : "") + "\r\n");
  return page;
}

std::string Report(const RuleSuggestion& suggestion) {
  std::string report;
  const LinkRuleSuggestion& links = suggestion.links;
  if (!links.found) return links.failure + "\r\n";
  report += Utf8ToGbk("自动识别：两页列表各找到 " + std::to_string(links.firstPageLinks.size()) + " 和 " +
                      std::to_string(links.secondPageLinks.size()) + " 个文章链接；分析了 " +
                      std::to_string(suggestion.articleAddresses.size()) + " 篇文章\r\n");
  const ArticleRuleSuggestion& article = suggestion.article;
  if (article.titleFound) {
    report += Utf8ToGbk("自动识别：第一篇文章的标题：") + article.firstTitle + "\r\n";
  } else {
    report += article.titleFailure + "\r\n";
  }
  if (!article.bodyFound) report += article.bodyFailure + "\r\n";
  return report;
}

}  // namespace

RuleSuggestion SuggestRules(std::string_view urlTemplate, std::string_view startPage, std::string_view pageStep,
                            const PageFetch& fetch, const SuggestionProgress& progress) {
  const std::int64_t first = ToInt(startPage);
  const std::int32_t step = ToInt(pageStep);
  const std::int64_t second = first + (step == 0 ? 1 : step);
  const std::string firstPage = FetchLogged(ListingPageAddress(urlTemplate, DecimalText(first)), fetch, progress);
  const std::string secondPage = FetchLogged(ListingPageAddress(urlTemplate, DecimalText(second)), fetch, progress);

  RuleSuggestion suggestion;
  suggestion.links = SuggestLinkRules(urlTemplate, firstPage, secondPage);
  if (suggestion.links.found) {
    for (const std::string& link : suggestion.links.firstPageLinks) {
      if (suggestion.articleAddresses.size() == kSuggestionArticles) break;
      if (std::find(suggestion.articleAddresses.begin(), suggestion.articleAddresses.end(), link) ==
          suggestion.articleAddresses.end()) {
        suggestion.articleAddresses.push_back(link);
      }
    }
    TextList articles;
    for (const std::string& address : suggestion.articleAddresses) {
      articles.push_back(FetchLogged(address, fetch, progress));
    }
    suggestion.article = SuggestArticleRules(articles);
  }
  suggestion.report = Report(suggestion);
  return suggestion;
}

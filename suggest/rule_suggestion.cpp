#include "suggest/rule_suggestion.h"

#include <algorithm>

#include "pipeline/listing_address.h"
#include "suggest/next_page_suggestion.h"
#include "text/text_primitives.h"

RuleSuggestion SuggestRules(std::string_view urlTemplate, std::string_view startPage, std::string_view pageStep,
                            const PageFetch& fetch, const SuggestionProgress& progress) {
  RuleSuggestion suggestion;
  const auto fetchLogged = [&](std::string address) {
    std::string page = fetch(address);
    ++suggestion.fetches;
    progress(address, !page.empty());
    return page;
  };
  const std::int64_t first = ToInt(startPage);
  const std::int32_t step = ToInt(pageStep);
  const std::int64_t second = first + (step == 0 ? 1 : step);
  const std::string firstPage = fetchLogged(ListingPageAddress(urlTemplate, DecimalText(first)));
  const std::string secondPage = fetchLogged(ListingPageAddress(urlTemplate, DecimalText(second)));

  suggestion.links = SuggestLinkRules(urlTemplate, firstPage, secondPage);
  if (!suggestion.links.found) return suggestion;
  for (const std::string& link : suggestion.links.firstPageLinks) {
    if (suggestion.articleAddresses.size() == kSuggestionArticles) break;
    if (std::find(suggestion.articleAddresses.begin(), suggestion.articleAddresses.end(), link) ==
        suggestion.articleAddresses.end()) {
      suggestion.articleAddresses.push_back(link);
    }
  }
  std::vector<ArticlePage> articles;
  for (const std::string& address : suggestion.articleAddresses) articles.push_back({address, fetchLogged(address)});
  suggestion.article = SuggestArticleRules(articles);
  suggestion.bodyNextPage = SuggestBodyNextPage(articles, suggestion.links.excludeLines, suggestion.links.includeLines);
  return suggestion;
}

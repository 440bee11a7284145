/*
 * Fetches two listing pages, suggests the link rules from them, then fetches up to
 * kSuggestionArticles distinct article addresses from the first page and suggests the article
 * markers and the next-page text from that one sample. Every fetched page, listing pages included,
 * passes through WithoutStandIns, so all analysis sees "?" where the table holds a character.
 */
#include "suggest/rule_suggestion.h"

#include <algorithm>

#include "pipeline/listing_address.h"
#include "suggest/next_page_suggestion.h"
#include "text/gbk_text.h"
#include "text/text_primitives.h"

ArticlePage WithoutStandIns(std::string address, std::string_view page, const StandInTable* standIns) {
  ArticlePage article{std::move(address), {}, {}};
  // With no table, or an empty one, the page is copied unchanged and lackingAt stays empty.
  if (!standIns || standIns->empty()) {
    article.source = page;
    return article;
  }
  article.source.reserve(page.size());
  for (std::size_t i = 0; i < page.size();) {
    const std::size_t length = CharLengthAt(page, i);
    if (length == 2 &&
        standIns->CharacterOf(static_cast<unsigned char>(page[i]), static_cast<unsigned char>(page[i + 1]))) {
      article.lackingAt.push_back(article.source.size());
      article.source += '?';
    } else {
      article.source.append(page.substr(i, length));
    }
    i += length;
  }
  return article;
}

RuleSuggestion SuggestRules(std::string_view urlTemplate, std::string_view startPage, std::string_view pageStep,
                            const PageFetch& fetch, const SuggestionProgress& progress, const StandInTable* standIns) {
  RuleSuggestion suggestion;
  // The article as step 3 gave its address, not as the fetch completed it.
  const auto fetchArticle = [&](const std::string& address) {
    // `fetch` may rewrite its argument, so it gets a copy: progress reports the completed address
    // while the article keeps step 3's.
    std::string completed = address;
    const std::string page = fetch(completed);
    ++suggestion.fetches;
    progress(completed, !page.empty());
    return WithoutStandIns(address, page, standIns);
  };
  const auto fetchLogged = [&](const std::string& address) { return fetchArticle(address).source; };
  const std::int64_t first = ToInt(startPage);
  const std::int32_t step = ToInt(pageStep);
  // A step of 0 counts as 1 so the two listing pages differ: start 5 with step 0 gives pages 5 and
  // 6.
  const std::int64_t second = first + (step == 0 ? 1 : step);
  const std::string firstPage = fetchLogged(ListingPageAddress(urlTemplate, DecimalText(first)));
  const std::string secondPage = fetchLogged(ListingPageAddress(urlTemplate, DecimalText(second)));

  suggestion.links = SuggestLinkRules(urlTemplate, firstPage, secondPage);
  if (!suggestion.links.found) return suggestion;
  for (const std::string& link : suggestion.links.firstPageLinks) {
    if (suggestion.articleAddresses.size() == kSuggestionArticles) break;
    // Repeated links are skipped, so up to ten distinct addresses are kept in first-page order.
    if (std::find(suggestion.articleAddresses.begin(), suggestion.articleAddresses.end(), link) ==
        suggestion.articleAddresses.end()) {
      suggestion.articleAddresses.push_back(link);
    }
  }
  std::vector<ArticlePage> articles;
  for (const std::string& address : suggestion.articleAddresses) articles.push_back(fetchArticle(address));
  suggestion.article = SuggestArticleRules(articles);
  suggestion.bodyNextPage = SuggestBodyNextPage(articles, suggestion.links.excludeLines, suggestion.links.includeLines);
  return suggestion;
}

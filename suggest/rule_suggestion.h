// 自动识别: the rules of steps 2 to 5 suggested from a site's live pages.
//
// The caller does the fetching (`fetch`), so the suggestion itself is plain
// code over texts. A window runs it on a worker thread with FetchPage and a
// FetchAbort; a terminal calls it directly.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "suggest/article_rule_suggestion.h"
#include "suggest/link_rule_suggestion.h"
#include "text/gbk_text.h"

// Fetches the page at `address` as a GBK text ("" when nothing arrived) and
// may complete the address in place, as FetchPage does.
using PageFetch = std::function<std::string(std::string& address)>;
// Receives one GBK log line (ending in "\r\n") per page fetched.
using SuggestionProgress = std::function<void(std::string_view line)>;

struct RuleSuggestion {
  LinkRuleSuggestion links;       // steps 2 and 3
  ArticleRuleSuggestion article;  // steps 4 and 5
  TextList articleAddresses;      // the articles the title and body markers were found on
  // A short GBK report for the log: what was found on how many pages, the
  // first article's title, and for each part that could not be decided why.
  std::string report;
};

inline constexpr std::size_t kSuggestionArticles = 10;

// Fetches the listing pages of the first two page numbers (`startPage`, then
// `startPage` + `pageStep`, built from the template as the run builds them),
// suggests the link rules, fetches the first kSuggestionArticles article
// addresses they give and suggests the title and body markers. A part that
// could not be decided keeps found == false and says why; the caller leaves
// its boxes as they were. With no link rules no article is fetched.
RuleSuggestion SuggestRules(std::string_view urlTemplate, std::string_view startPage, std::string_view pageStep,
                            const PageFetch& fetch, const SuggestionProgress& progress);

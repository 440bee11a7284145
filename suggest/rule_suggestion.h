// 自动识别: the rules of steps 2 to 6 suggested from a site's live pages.
//
// The caller does the fetching (`fetch`), so the suggestion itself is plain
// code over texts. A window runs it on a worker thread with FetchPage and a
// FetchAbort; a terminal calls it directly. What it reports is data (parts,
// counts, typed reasons); the texts shown for it live with the wordings.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "suggest/article_rule_suggestion.h"
#include "suggest/link_rule_suggestion.h"
#include "text/gbk_text.h"
#include "text/stand_in_table.h"

// Fetches the page at `address` as a GBK text ("" when nothing arrived) and
// may complete the address in place, as FetchPage does. A fetch may keep the
// characters GBK lacks as stand-ins of a table (text/stand_in_table.h) that it
// shares with SuggestRules.
using PageFetch = std::function<std::string(std::string& address)>;
// Told of each page fetched: its address (GBK) and whether anything arrived.
using SuggestionProgress = std::function<void(std::string_view address, bool arrived)>;

// Articles analysed at most: those first listed on the first listing page.
inline constexpr std::size_t kSuggestionArticles = 10;
// Pages fetched at most: two listing pages and the articles.
inline constexpr std::size_t kSuggestionFetchBudget = 2 + kSuggestionArticles;

struct RuleSuggestion {
  LinkRuleSuggestion links;       // steps 2 and 3
  ArticleRuleSuggestion article;  // steps 4 to 6
  TextList articleAddresses;      // the articles the title and body markers were sought on
  std::string bodyNextPage;       // the text of the link to an article's next page; "" when not split
  std::size_t fetches = 0;        // pages fetched, at most kSuggestionFetchBudget
};

// An article page as the suggestion reads it: `page` with "?" for each
// stand-in of `standIns` (may be null), and where they stood.
ArticlePage WithoutStandIns(std::string address, std::string_view page, const StandInTable* standIns);

// Fetches the listing pages of the first two page numbers (`startPage`, then
// `startPage` + `pageStep`, built from the template as the run builds them),
// suggests the link rules, fetches the first kSuggestionArticles article
// addresses they give and suggests the title and body markers and the find
// lines. A part that could not be decided, or whose rules fail their own
// check, keeps found == false and says why. With no link rules no article
// is fetched. Articles split over pages are seen on the same sample
// (SuggestBodyNextPage). When `fetch` gives stand-ins of `standIns`, every
// page is analysed with "?" in their place, as a page fetched without them,
// and the articles' stand-ins tell where they hold characters GBK lacks.
RuleSuggestion SuggestRules(std::string_view urlTemplate, std::string_view startPage, std::string_view pageStep,
                            const PageFetch& fetch, const SuggestionProgress& progress,
                            const StandInTable* standIns = nullptr);

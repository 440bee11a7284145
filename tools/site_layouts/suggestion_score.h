// How well 自动识别 does on a site served on loopback: the rules are suggested
// from the site's live pages (fetched with the real page fetcher), then every
// listing page is collected with them through steps 2 to 6, and what was
// collected is measured against the site's true articles.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "suggest/rule_suggestion.h"
#include "tools/site_layouts/site_layouts.h"

// One article of a site's feed. Only articles with `labelled` set have their
// title and body measured; the others count for the links alone.
struct TrueFeedArticle {
  std::string address;  // as step 3 should give it
  bool labelled = false;
  std::string title, body;  // UTF-8
};

struct SiteUnderTest {
  std::string listingTemplate;
  int listingPages = 0;
  std::vector<TrueFeedArticle> articles;
};

struct SuggestionScore {
  bool served = false;  // false when the site could not start
  RuleSuggestion suggestion;
  int fetches = 0;                           // pages the suggestion fetched
  double linkPrecision = 0, linkRecall = 0;  // distinct addresses collected vs the true feed
  int titlesExact = 0, articles = 0;         // labelled articles, and those whose cleaned titles match
  // Characters without white space, as multisets: what the collected bodies
  // and the true bodies share, over all collected (precision) and all true
  // (recall) characters of the labelled articles.
  double bodyPrecision = 0, bodyRecall = 0, bodyF1 = 0;
};

// How much of a true body a collected one holds, as multisets of characters
// without white space: the characters they share, and how many each holds.
struct BodyOverlap {
  double shared = 0, collected = 0, truth = 0;
  BodyOverlap& operator+=(const BodyOverlap& other);
  double Precision() const;
  double Recall() const;
  double F1() const;
};
BodyOverlap CompareBodies(std::string_view collectedGbk, std::string_view trueGbk);

SuggestionScore ScoreSuggestion(const SiteUnderTest& site);
SuggestionScore ScoreSuggestion(const SiteLayout& layout);

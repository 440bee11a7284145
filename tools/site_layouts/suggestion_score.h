// How well 自动识别 does on a test layout: the rules are suggested from the
// layout's live pages (fetched with the real page fetcher), then every
// listing page is collected with them through steps 2 to 5, and what was
// collected is measured against the layout's true articles.
#pragma once

#include <string>

#include "suggest/rule_suggestion.h"
#include "tools/site_layouts/site_layouts.h"

struct SuggestionScore {
  bool served = false;  // false when the site could not start
  RuleSuggestion suggestion;
  double linkPrecision = 0, linkRecall = 0;  // distinct addresses collected vs the true articles
  int titlesExact = 0, articles = 0;         // cleaned titles equal to the true cleaned titles
  // Over characters (white space left out), as the longest common subsequence
  // of each collected body and its true body, summed over the articles.
  double bodyPrecision = 0, bodyRecall = 0;
};

SuggestionScore ScoreSuggestion(const SiteLayout& layout);

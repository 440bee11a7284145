// Suggesting the rules of steps 4 and 5 (title and body markers) from a few
// article pages of one site.
#pragma once

#include <string>

#include "text/gbk_text.h"

struct ArticleRuleSuggestion {
  bool titleFound = false, bodyFound = false;
  // The boxes' texts (one line each).
  std::string titleBefore, titleAfter, bodyBefore, bodyAfter;
  // The first page's title and body as steps 4 and 5 give them with these rules.
  std::string firstTitle, firstBody;
  // Why a part could not be decided (a GBK text naming the part); "" when found.
  std::string titleFailure, bodyFailure;
};

// `articlePages` are article pages as fetched (three serve well; at least one).
//
// Title: on each page the element showing the page's <title> without the
// pieces all titles share (the site's name), or else its first h1
// (FindTitleElement). Body: the block with the most paragraph text outside
// links (FindBodyRange). The markers are the shortest tag-boundary texts
// (FindCutMarkers) that, on every page, cut with CutByPairs a text that
// CleanTitle (CleanBody) makes the same as the element's (block's) own,
// non-empty.
ArticleRuleSuggestion SuggestArticleRules(const TextList& articlePages);

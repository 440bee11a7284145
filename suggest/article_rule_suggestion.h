// Suggesting the rules of steps 4 to 6 (title and body markers, find lines
// that clean the body) from the sampled article pages of one site.
#pragma once

#include <string>
#include <vector>

#include "suggest/suggestion_outcome.h"
#include "text/gbk_text.h"

struct ArticlePage {
  std::string address;  // GBK, as step 3 gave it
  std::string source;   // as fetched; "" when nothing arrived
  // Where the source holds a character GBK lacks (written there as "?"), in order.
  std::vector<std::size_t> lackingAt;
};

struct ArticleRuleSuggestion {
  // found, why not, and on how many of the pages that arrived the markers held.
  PartOutcome title, body;
  // The boxes' texts (one line each); findLines joins its lines with "\r\n".
  std::string titleBefore, titleAfter, bodyBefore, bodyAfter, findLines;
  // The first page's title and body as steps 4 to 6 give them with these rules.
  std::string firstTitle, firstBody;
  // The characters GBK lacks in the bodies the markers held on; more than a
  // stray one and the articles are better saved in UTF-8 files.
  std::size_t charactersGbkLacks = 0;
  bool utf8Files = false;
};

// Title: on each page the element that shows the page's own title
// (FindTitleElement with the article's part of its <title> and og:title),
// or, where no element agrees on any page, the first h1 when it differs from
// page to page (a constant one is the site's logo). Body: the block with the
// most paragraph text outside links (FindBodyRange). The markers are the
// tag-boundary texts (FindCutMarkers) that, on most pages, cut with CutByPairs
// a text that CleanTitle (CleanBody) makes the same as the element's (block's)
// own, non-empty; a part whose markers miss some pages names them. Markers
// that cut one title from most pages fail the title part: a run would save
// those articles into one file. Find lines: the lines that recur in the cut bodies
// of most pages (an editor line, a copyright line) and would be removed in
// step 6; a part is checked with them applied.
ArticleRuleSuggestion SuggestArticleRules(const std::vector<ArticlePage>& pages);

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
// page to page (a constant one is the site's logo). Its markers are the
// tag-boundary texts (FindChainedCutMarkers) that cut with CutByPairs a text
// that CleanTitle makes the element's own; where they miss some page, the
// og:title tag's content when it cuts the same titles from more pages.
// Markers that cut one title from most pages fail the title part: a run would
// save those articles into one file.
// Body: the element FindBodyRange scores highest, without a headline inside
// it; its markers likewise, the cleaned cut the same as the element's own.
// Find lines: the lines that recur in the cut bodies of most articles whose
// bodies differ (the same page under several headlines counts once: its lines
// are text), never taking most of a paragraph-long body; the body part is
// checked with them applied. A part whose markers miss some pages names them.
// The characters GBK lacks in the bodies cut (the pages' lackingAt) are
// counted; more than one makes utf8Files.
ArticleRuleSuggestion SuggestArticleRules(const std::vector<ArticlePage>& pages);

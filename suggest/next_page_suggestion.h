// Whether the sampled articles are split over pages, and by which link text a
// run reads on: the bodyNextPage setting suggested by 自动识别.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "suggest/article_rule_suggestion.h"

// A link leads to a further page of its article when the address it makes (as
// a run makes it: NextPageAddress, held to step ③'s lines) is
// the article's own address with a short part holding a number added where
// its extension or end was ("12.html" → "12_2.html", "read?id=5" →
// "read?id=5&page=2"). On each page the link to the lowest such number is the
// next page (a link to the last page leads further). The text suggested is
// the one of such next-page links, of one shape, on the most pages, and on at
// least two and a quarter of those that arrived; a text holding a digit (a
// page number) never is. "" when no text qualifies.
std::string SuggestBodyNextPage(const std::vector<ArticlePage>& pages, std::string_view excludeLines,
                                std::string_view includeLines);

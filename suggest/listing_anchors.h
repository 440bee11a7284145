// The links written in a listing page, with what the feed search and the
// region markers need to know of each.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "suggest/html_element_index.h"

struct ListingAnchor {
  std::size_t begin = 0, end = 0;  // from the href attribute's name to the end of its closing quote
  std::string prefix, suffix;      // the texts around the address: `href="` and `"`
  std::string link;                // the address as step 3 makes it
  std::size_t element = 0;         // the <a> element in the page's index
  std::size_t textBytes = 0;       // visible text of the anchor
  std::size_t wideCharacters = 0;  // of which characters of two bytes (Chinese characters, punctuation)
};

// A link whose text is as long as a headline's: twelve visible bytes, or four
// characters of two bytes ("第6篇新闻"); "Read more…", "下一页" and "关于我们" are none.
bool HasHeadlineText(const ListingAnchor& anchor);

// The anchors with an address of `page`, in page order; `index` is the page's.
std::vector<ListingAnchor> ListingAnchors(std::string_view urlTemplate, std::string_view page,
                                          const HtmlElementIndex& index);

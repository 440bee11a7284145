// Finding the element of an article page that shows the article's title.
#pragma once

#include <string>
#include <string_view>

#include "suggest/html_element_index.h"
#include "text/gbk_text.h"

// The content of the page's <title> element as written; "" when it has none
// or it is too long to be a title (over 1000 bytes).
std::string PageTitleText(std::string_view page, const HtmlElementIndex& index);

// The article's own part of each page title: the title split at the usual
// separators ("_", "|", "-", "—", "－", "｜"), the pieces that every title
// shares (the site's name, a channel's name) dropped, and what lies from the
// first to the last remaining piece kept. A title made only of shared pieces
// stays whole.
TextList TitleCores(const TextList& titles);

// The content of the page's <meta property="og:title"> as written; "" when it
// has none or it is too long to be a title.
std::string OgTitleText(std::string_view page, const HtmlElementIndex& index);

// The markers that cut the content of the page's <meta property="og:title">
// when the content follows the property: from "og:title" to the content's
// opening quote, and that quote. Empty texts when the page has no such tag.
struct OgTitleMarkers {
  std::string before, after;
};
OgTitleMarkers OgTitleMarkersOf(std::string_view page, const HtmlElementIndex& index);

// The element that shows one of `cores` (the article's part of the page's
// <title>, of its og:title): first one whose cleaned text (CleanTitle) equals
// a cleaned core, a heading (h1..h6) before an element whose id or class names
// a title, before any other, the first in the page among equals; links, list
// items and the head's elements only when nothing else matches. Else a
// heading or an element named a title whose text is most of a core (a title
// the <title> shortens or adds to). -1 when none agrees.
int FindTitleElement(std::string_view page, const HtmlElementIndex& index, const TextList& cores);

// The first h1 with a text; -1 when there is none.
int FirstHeading(std::string_view page, const HtmlElementIndex& index);

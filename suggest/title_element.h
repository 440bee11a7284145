// Finding the element of an article page that shows the article's title.
#pragma once

#include <string>
#include <string_view>

#include "suggest/html_element_index.h"
#include "text/gbk_text.h"

// The content of the page's <title> element as written; "" when it has none.
std::string PageTitleText(std::string_view page, const HtmlElementIndex& index);

// The article's own part of each page title: the title split at the usual
// separators ("_", "|", "-", "—", "－", "｜"), the pieces that every title
// shares (the site's name, a channel's name) dropped, and what lies from the
// first to the last remaining piece kept. A title made only of shared pieces
// stays whole.
TextList TitleCores(const TextList& titles);

// The element whose cleaned text (CleanTitle) equals the cleaned `core`: a
// heading (h1..h6) before an element whose id or class names a title, before
// any other; the first in the page among equals. Links, list items and the
// head's elements are taken only when nothing else matches. When no element
// matches, the first h1 with a text. -1 when there is none.
int FindTitleElement(std::string_view page, const HtmlElementIndex& index, std::string_view core);

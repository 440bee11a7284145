// Finding the part of an article page that holds the article's body.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "suggest/html_element_index.h"

struct ByteRange {
  std::size_t begin = 0, end = 0;
};

// The body by content scoring. Every run of text outside links, scripts and
// styles counts for its block: the nearest enclosing element that is not a
// paragraph or an inline element (p, span, b, font, ...). A block's text is
// prose when it is long or holds sentence punctuation (，。 , . ! ?); short
// bits (a date, a byline, "Share") count for nothing. An element scores the
// prose of the blocks inside it less the text of the links inside it; the
// body element is the one that scores most (of equal ones the innermost), so
// sibling paragraph blocks without a wrapper of their own are taken together
// and a wrapper that adds navigation or lists of links is not. The body runs
// from the element's first to its last child holding more prose than link
// text (or text of its own, when the element's own text is prose), so a
// heading bar, a share bar or a list of related links at either end stays
// out; children that begin before `notBefore` (the end of a headline inside
// the element) are left out too. nullopt when no element holds prose.
std::optional<ByteRange> FindBodyRange(std::string_view page, const HtmlElementIndex& index, std::size_t notBefore = 0);

// Finding the part of an article page that holds the article's body.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "suggest/html_element_index.h"

struct ByteRange {
  std::size_t begin = 0, end = 0;
};

// The body by text density. Every run of text outside links, scripts and
// styles counts for its block: the nearest enclosing element that is not a
// paragraph or an inline element (p, span, b, font, ...). The block with the
// most such text, less the text of its links, holds the body; the body runs
// from its first to its last child that brought text to it, or that is a
// block nested in it holding a paragraph's worth of text, at most a third of
// it link text (paragraphs a block editor groups in divs), so a heading bar,
// a share bar or a list of related links at either end of the block stays
// out. nullopt when no block holds text.
std::optional<ByteRange> FindBodyRange(std::string_view page, const HtmlElementIndex& index);

// The links of a page that carry a given text, such as an article's "下一页"
// link to the next page of the same article.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One <a> element of a page: its href as written and where the element lies,
// from "<a" to the end of "</a>".
struct TextLink {
  std::string href;
  std::size_t begin = 0;
  std::size_t end = 0;
  friend bool operator==(const TextLink&, const TextLink&) = default;
};

// Every <a ...>...</a> element of `page` whose text, without the markup inside
// it and the white space around it, is `linkText`, in page order. Tag and
// attribute names are matched without regard to case; the href may be in
// double quotes, single quotes or none. Nothing for an empty `linkText`.
// Linear in the size of the page, however the markup is broken.
std::vector<TextLink> FindTextLinks(std::string_view page, std::string_view linkText);

// The page without the given elements (as FindTextLinks returns them).
std::string WithoutLinks(std::string_view page, const std::vector<TextLink>& links);

// The text of the element between "<a ...>" and "</a>": the markup inside it
// left out and the white space around it trimmed.
std::string LinkText(std::string_view inner);

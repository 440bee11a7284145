// The links of a page that carry a given text, such as an article's "下一页"
// link to the next page of the same article.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One <a> element of a page: its href as written, its text (LinkText) and
// where the element lies, from "<a" to the end of "</a>".
struct TextLink {
  std::string href;
  std::string text;
  std::size_t begin = 0;
  std::size_t end = 0;
  friend bool operator==(const TextLink&, const TextLink&) = default;
};

// Every <a ...>...</a> element of `page`, in page order; an anchor opened again
// before it closes has no text of its own and is left out. Tag and attribute
// names are matched without regard to case; the href may be in double quotes,
// single quotes or none. Linear in the size of the page, however the markup
// is broken.
std::vector<TextLink> PageLinks(std::string_view page);

// The links of PageLinks whose text is `linkText`. Nothing for an empty `linkText`.
std::vector<TextLink> FindTextLinks(std::string_view page, std::string_view linkText);

// The address a next-page href leads to from the page at `pageAddress`, as a
// browser reads the link (ResolvedAddress), held to step ③'s include and
// exclude lines and to the page's host and port: another host or port only
// when an include line names it ("cdn.site.test", "site.test:8080"). "" when
// it cannot be read or is not taken.
std::string NextPageAddress(std::string_view pageAddress, std::string_view href, std::string_view excludeLines,
                            std::string_view includeLines);

// The page without the given elements (as FindTextLinks returns them).
std::string WithoutLinks(std::string_view page, const std::vector<TextLink>& links);

// The text of the element between "<a ...>" and "</a>": the markup inside it
// left out and the white space around it trimmed.
std::string LinkText(std::string_view inner);

// The elements, text runs and tags of an HTML page, located by byte offsets in
// the page as fetched (a GBK text).
//
// The page is parsed by a real HTML parser (gumbo), which repairs markup the
// way browsers do: implied end tags, stray end tags, tables without <tbody>.
// The parser works on UTF-8, so the page is converted for it and every
// position it reports is mapped back to the GBK bytes; what the index hands
// out can be cut from the page directly and searched for in it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Bytes of a text that a reader sees: neither ASCII white space nor the
// full-width space.
std::size_t VisibleTextBytes(std::string_view text);

inline constexpr std::size_t kNoOffset = static_cast<std::size_t>(-1);

struct HtmlElement {
  std::string tag;  // lower-case name ("div", "a"), also for tags the parser does not know
  int parent = -1;  // index into Elements(); -1 for the root
  int depth = 0;
  // The start tag [openBegin, openEnd) and the end tag [closeBegin, closeEnd).
  // A tag the parser implied has no bytes: begin == end, at the place where
  // it would stand. The content lies in [openEnd, closeBegin).
  std::size_t openBegin = 0, openEnd = 0;
  std::size_t closeBegin = 0, closeEnd = 0;
  std::string id, className;  // attribute values as written (GBK, entities kept)
  // The first href attribute: its name starts at hrefNameBegin (kNoOffset when
  // there is none); the value as written (without quotes) is
  // [hrefValueBegin, hrefValueEnd); hrefQuote is '"', '\'' or 0 (unquoted).
  std::size_t hrefNameBegin = kNoOffset, hrefValueBegin = 0, hrefValueEnd = 0;
  char hrefQuote = 0;
};

// A run of text between tags, as written (entities kept).
struct HtmlTextRun {
  std::size_t begin = 0, end = 0;
  int parent = -1;  // the element that holds it
};

// A start or end tag written in the page.
struct HtmlTag {
  std::size_t begin = 0, end = 0;
};

class HtmlElementIndex {
 public:
  // Parses `page`; the index refers to it by offsets and holds no copy. A
  // page nested deeper than some thousand elements is indexed only up to
  // where that depth is reached: the parser's cost at each tag grows with the
  // depth, and no real page goes so deep.
  explicit HtmlElementIndex(std::string_view page);

  // In document order; a parent always comes before its children.
  const std::vector<HtmlElement>& Elements() const { return elements_; }
  // In document order; script and style contents included (see the parent).
  const std::vector<HtmlTextRun>& Texts() const { return texts_; }
  // Every written tag, ordered by position.
  const std::vector<HtmlTag>& Tags() const { return tags_; }

 private:
  std::vector<HtmlElement> elements_;
  std::vector<HtmlTextRun> texts_;
  std::vector<HtmlTag> tags_;
};

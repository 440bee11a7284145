#include "pipeline/next_page_link.h"

#include <algorithm>

#include "address/address_resolution.h"
#include "address/web_address.h"
#include "pipeline/link_extraction.h"
#include "text/ascii.h"
#include "text/text_primitives.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Where the ASCII `sought` (lower case) next starts in `text` from `from`, case ignored.
std::size_t FindAscii(std::string_view text, std::string_view sought, std::size_t from) {
  while (from < text.size()) {
    const std::size_t at = text.find_first_of("<", from);
    if (at == kNone || text.size() - at < sought.size()) return kNone;
    bool same = true;
    for (std::size_t i = 1; i < sought.size() && same; ++i) same = AsciiLower(text[at + i]) == sought[i];
    if (same) return at;
    from = at + 1;
  }
  return kNone;
}

// "<a" followed by white space or ">": the start of an anchor element, not of <abbr>.
std::size_t FindAnchorOpen(std::string_view page, std::size_t from) {
  for (std::size_t at = FindAscii(page, "<a", from); at != kNone; at = FindAscii(page, "<a", at + 1)) {
    if (at + 2 < page.size() && (IsHtmlSpace(page[at + 2]) || page[at + 2] == '>')) return at;
  }
  return kNone;
}

// The value of the href attribute in an opening tag, or "" when it has none.
std::string HrefOf(std::string_view tag) {
  for (std::size_t i = 0; i + 5 <= tag.size(); ++i) {
    if (!IsHtmlSpace(tag[i])) continue;
    std::size_t at = i + 1;
    if (at + 4 > tag.size()) break;
    std::string name;
    for (std::size_t k = 0; k < 4; ++k) name += AsciiLower(tag[at + k]);
    if (name != "href") continue;
    at += 4;
    while (at < tag.size() && IsHtmlSpace(tag[at])) ++at;
    if (at >= tag.size() || tag[at] != '=') continue;
    ++at;
    while (at < tag.size() && IsHtmlSpace(tag[at])) ++at;
    if (at >= tag.size()) return {};
    if (tag[at] == '"' || tag[at] == '\'') {
      const std::size_t close = tag.find(tag[at], at + 1);
      if (close == kNone) return {};
      return std::string(tag.substr(at + 1, close - at - 1));
    }
    std::size_t end = at;
    while (end < tag.size() && !IsHtmlSpace(tag[end]) && tag[end] != '>') ++end;
    return std::string(tag.substr(at, end - at));
  }
  return {};
}

}  // namespace

std::string LinkText(std::string_view inner) {
  std::string text;
  bool inTag = false;
  for (const char c : inner) {
    if (c == '<') inTag = true;
    if (!inTag) text += c;
    if (c == '>') inTag = false;
  }
  const auto first = std::find_if_not(text.begin(), text.end(), IsHtmlSpace);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), IsHtmlSpace).base();
  return first < last ? std::string(first, last) : std::string();
}

std::vector<TextLink> PageLinks(std::string_view page) {
  std::vector<TextLink> links;
  // The next "</a" is found once and kept until the walk passes it, so many
  // anchors before one close read the page once.
  std::size_t close = 0;
  bool closeKnown = false;
  std::size_t from = 0;
  while (true) {
    const std::size_t open = FindAnchorOpen(page, from);
    if (open == kNone) break;
    const std::size_t tagEnd = page.find('>', open);
    if (tagEnd == kNone) break;
    if (!closeKnown || close <= tagEnd) {
      close = FindAscii(page, "</a", tagEnd + 1);
      closeKnown = true;
    }
    if (close == kNone) break;
    // An anchor opened again before this one closes has no text of its own.
    const std::size_t nextOpen = FindAnchorOpen(page, tagEnd + 1);
    if (nextOpen != kNone && nextOpen < close) {
      from = nextOpen;
      continue;
    }
    const std::size_t closeEnd = page.find('>', close);
    const std::size_t end = closeEnd == kNone ? page.size() : closeEnd + 1;
    links.push_back({.href = HrefOf(page.substr(open, tagEnd - open)),
                     .text = LinkText(page.substr(tagEnd + 1, close - tagEnd - 1)),
                     .begin = open,
                     .end = end});
    from = end;
  }
  return links;
}

std::vector<TextLink> FindTextLinks(std::string_view page, std::string_view linkText) {
  std::vector<TextLink> links;
  if (linkText.empty()) return links;
  for (TextLink& link : PageLinks(page)) {
    if (link.text == linkText) links.push_back(std::move(link));
  }
  return links;
}

namespace {

// Whether `address` is on the host and port of `pageAddress`, or on a host
// (and port) an include line names: a site cannot lead a run elsewhere.
bool OnPageHostOrNamed(std::string_view pageAddress, std::string_view address, std::string_view includeLines) {
  const std::optional<WebAddress> page = ParseWebAddress(pageAddress);
  const std::optional<WebAddress> next = ParseWebAddress(address);
  if (!page || !next) return false;
  const std::string authority = next->Authority();
  if (EqualsIgnoringAsciiCase(page->Authority(), authority)) return true;
  return std::ranges::any_of(SplitLines(includeLines), [&authority](const std::string& line) {
    return !line.empty() && FindText(line, authority, 1, false) != -1;
  });
}

}  // namespace

std::string NextPageAddress(std::string_view pageAddress, std::string_view href, std::string_view excludeLines,
                            std::string_view includeLines) {
  // "&amp;" is how HTML writes "&" in an attribute.
  std::string address = ResolvedAddress(pageAddress, ReplaceAll(href, "&amp;", "&", true));
  if (address.empty() || !LinkLinesTake(address, excludeLines, includeLines)) return {};
  if (!OnPageHostOrNamed(pageAddress, address, includeLines)) return {};
  return address;
}

std::string WithoutLinks(std::string_view page, const std::vector<TextLink>& links) {
  std::string rest;
  rest.reserve(page.size());
  std::size_t from = 0;
  for (const TextLink& link : links) {
    rest.append(page.substr(from, link.begin - from));
    from = link.end;
  }
  rest.append(page.substr(from));
  return rest;
}

/*
 * Collects a page's links as step 3 would see them: each `a` element whose href value ExtractLinks
 * resolves under the template, with the text written before and after the value, the byte span
 * covering both, and how much visible text the anchor holds. The element index supplies elements
 * and text runs by offset. Each run's bytes are credited to its nearest enclosing anchor, and the
 * anchors come out ordered by where their href starts.
 */
#include "suggest/listing_anchors.h"

#include <algorithm>

#include "pipeline/link_extraction.h"
#include "text/gbk_text.h"

namespace {

// The address ExtractLinks makes of `written` under `urlTemplate`.
std::string ResolveLink(std::string_view urlTemplate, std::string_view written) {
  // A value that holds either marker byte could not be cut out cleanly between them, so it gives
  // no link.
  if (written.find_first_of("\x01\x02") != std::string_view::npos) return {};
  const std::string region = "\x01" + std::string(written) + "\x02";
  TextList links;
  ExtractLinks(urlTemplate, region, "\x01", "\x02", "", "", links);
  return links.empty() ? std::string() : links.front();
}

// Characters of two bytes in a GBK text.
std::size_t WideCharacters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += CharLengthAt(text, i)) count += CharLengthAt(text, i) == 2 ? 1 : 0;
  return count;
}

}  // namespace

// Either test is enough: four two-byte characters make only eight bytes, below 12, yet they count.
bool HasHeadlineText(const ListingAnchor& anchor) { return anchor.textBytes >= 12 || anchor.wideCharacters >= 4; }

std::vector<ListingAnchor> ListingAnchors(std::string_view urlTemplate, std::string_view page,
                                          const HtmlElementIndex& index) {
  const auto& elements = index.Elements();
  // The anchor each element lies in, -1 for none; parents come first.
  std::vector<int> link(elements.size(), -1);
  for (std::size_t e = 0; e < elements.size(); ++e) {
    const int parent = elements[e].parent;
    // Parents come before children, so the parent's entry is already set; a nested anchor keeps
    // the text inside it for itself.
    link[e] = elements[e].tag == "a" ? static_cast<int>(e) : parent >= 0 ? link[static_cast<std::size_t>(parent)] : -1;
  }
  std::vector<std::size_t> textBytes(elements.size(), 0), wide(elements.size(), 0);
  for (const HtmlTextRun& run : index.Texts()) {
    if (run.parent < 0 || link[static_cast<std::size_t>(run.parent)] < 0) continue;
    const auto anchor = static_cast<std::size_t>(link[static_cast<std::size_t>(run.parent)]);
    textBytes[anchor] += VisibleTextBytes(page.substr(run.begin, run.end - run.begin));
    wide[anchor] += WideCharacters(page.substr(run.begin, run.end - run.begin));
  }
  std::vector<ListingAnchor> anchors;
  for (std::size_t e = 0; e < elements.size(); ++e) {
    const HtmlElement& element = elements[e];
    if (element.tag != "a" || element.hrefNameBegin == kNoOffset) continue;
    ListingAnchor anchor;
    anchor.link =
        ResolveLink(urlTemplate, page.substr(element.hrefValueBegin, element.hrefValueEnd - element.hrefValueBegin));
    if (anchor.link.empty()) continue;
    // For `href="x"` the prefix is `href="` and the suffix is the closing quote; an unquoted value
    // takes the byte after it, such as `>`, or nothing at the page's end.
    anchor.prefix = page.substr(element.hrefNameBegin, element.hrefValueBegin - element.hrefNameBegin);
    if (element.hrefQuote != 0) {
      anchor.suffix = std::string(1, element.hrefQuote);
    } else if (element.hrefValueEnd < page.size()) {
      anchor.suffix = std::string(1, page[element.hrefValueEnd]);
    }
    anchor.begin = element.hrefNameBegin;
    anchor.end = element.hrefValueEnd + anchor.suffix.size();
    anchor.element = e;
    anchor.textBytes = textBytes[e];
    anchor.wideCharacters = wide[e];
    anchors.push_back(std::move(anchor));
  }
  std::stable_sort(anchors.begin(), anchors.end(),
                   [](const ListingAnchor& a, const ListingAnchor& b) { return a.begin < b.begin; });
  return anchors;
}

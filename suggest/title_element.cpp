/*
 * Finds where an article page shows its own title. Titles read from <title> or the og:title meta
 * tag are split at separators, and TitleCores drops the pieces that every sampled title shares,
 * such as a site name. FindTitleElement then seeks the element whose cleaned text equals a core,
 * preferring headings, and otherwise falls back to a near match. Cores come from all sampled
 * titles before any page is searched; results are indices into index.Elements(), or -1.
 */
#include "suggest/title_element.h"

#include <algorithm>
#include <array>
#include <optional>

#include "pipeline/text_cleaning.h"
#include "text/gbk_codec.h"
#include "text/text_primitives.h"

namespace {

std::string_view Content(std::string_view page, const HtmlElement& element) {
  return page.substr(element.openEnd, element.closeBegin - element.openEnd);
}

bool NamesTitle(const HtmlElement& element) {
  return FindText(element.id, "title", 1, false) > 0 || FindText(element.className, "title", 1, false) > 0;
}

// A page title longer than this is no title; splitting it into pieces and
// comparing them would cost more than the page is worth.
constexpr std::size_t kLongestTitle = 1000;

// Lower ranks are preferred; kNever is never a title.
constexpr int kNever = 99;
// For example, <h2> ranks 0, <div class="news-title"> 1, a plain <div> 2 and <a> 3.
int Rank(const HtmlElement& element) {
  const std::string& tag = element.tag;
  if (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6') return 0;
  if (tag == "html" || tag == "head" || tag == "body" || tag == "title" || tag == "script" || tag == "style" ||
      tag == "option" || tag == "select" || tag == "textarea") {
    return kNever;
  }
  if (tag == "a" || tag == "li") return 3;
  return NamesTitle(element) ? 1 : 2;
}

// Where a title splits into pieces: ASCII separators and their full-width forms.
const std::array<std::string, 6>& Separators() {
  // Built once; the last three are GBK encodings, so they match the page's bytes directly.
  static const std::array<std::string, 6> separators = {
      "_", "|", "-", Utf8ToGbk("—"), Utf8ToGbk("－"), Utf8ToGbk("｜")};
  return separators;
}

struct Piece {
  std::size_t begin, end;  // in the title, trimmed
};

std::vector<Piece> SplitTitle(std::string_view title) {
  std::vector<Piece> pieces;
  std::size_t begin = 0;
  std::size_t at = 0;
  auto add = [&](std::size_t end) {
    std::size_t b = begin, e = end;
    while (b < e && (title[b] == ' ' || title[b] == '\t')) ++b;
    while (e > b && (title[e - 1] == ' ' || title[e - 1] == '\t')) --e;
    if (e > b) pieces.push_back({b, e});
  };
  // Stepping by whole characters keeps a GBK trail byte, which can equal '_' or '|', from being
  // read as a separator. "Story A _ Site | News" gives the trimmed pieces "Story A", "Site" and
  // "News".
  while (at < title.size()) {
    std::size_t separatorLength = 0;
    for (const std::string& separator : Separators()) {
      if (title.substr(at, separator.size()) == separator) separatorLength = separator.size();
    }
    if (separatorLength > 0) {
      add(at);
      at += separatorLength;
      begin = at;
    } else {
      at += CharLengthAt(title, at);
    }
  }
  add(title.size());
  return pieces;
}

}  // namespace

std::string PageTitleText(std::string_view page, const HtmlElementIndex& index) {
  for (const HtmlElement& element : index.Elements()) {
    if (element.tag != "title") continue;
    const std::string_view title = Content(page, element);
    // Only the first <title> counts; if it is longer than kLongestTitle the result is "" and no
    // later title is tried.
    return title.size() <= kLongestTitle ? std::string(title) : std::string();
  }
  return {};
}

TextList TitleCores(const TextList& titles) {
  std::vector<std::vector<Piece>> pieces;
  for (const std::string& title : titles) pieces.push_back(SplitTitle(title));
  auto sharedByAll = [&](std::string_view piece) {
    for (std::size_t t = 0; t < titles.size(); ++t) {
      bool found = false;
      for (const Piece& other : pieces[t]) {
        found = found || std::string_view(titles[t]).substr(other.begin, other.end - other.begin) == piece;
      }
      if (!found) return false;
    }
    return true;
  };
  TextList cores;
  // A core runs from the first to the last piece that not every title shares, and keeps whatever
  // lies between them. With "A_Site" and "B_Site" the cores are "A" and "B". A lone title shares
  // nothing, so it loses only its outer separators; when every piece is shared, the whole title
  // stays.
  for (std::size_t t = 0; t < titles.size(); ++t) {
    const std::string_view title = titles[t];
    std::size_t first = std::string_view::npos, last = 0;
    for (const Piece& piece : pieces[t]) {
      if (titles.size() > 1 && sharedByAll(title.substr(piece.begin, piece.end - piece.begin))) continue;
      if (first == std::string_view::npos) first = piece.begin;
      last = piece.end;
    }
    cores.emplace_back(first == std::string_view::npos ? title : title.substr(first, last - first));
  }
  return cores;
}

namespace {

// The og:title meta tag's text, where its property and its content's value
// begin in it, and the value's quote; nothing when the page has none.
struct OgTitleTag {
  std::string_view tag;
  std::size_t property = 0, value = 0;
  char quote = 0;
};

std::optional<OgTitleTag> FindOgTitleTag(std::string_view page, const HtmlElementIndex& index) {
  for (const HtmlElement& element : index.Elements()) {
    if (element.tag != "meta") continue;
    const std::string_view tag = page.substr(element.openBegin, element.openEnd - element.openBegin);
    const int property = FindText(tag, "og:title", 1, false);
    if (property < 1) continue;
    const int content = FindText(tag, "content=", 1, false);
    if (content < 1) continue;
    // FindText's result is used as 1-based, so `value` is the byte just past the eight bytes of
    // "content=", and that byte must be a quote.
    const std::size_t value = static_cast<std::size_t>(content) - 1 + 8;
    const char quote = value < tag.size() ? tag[value] : '\0';
    if (quote != '"' && quote != '\'') continue;
    return OgTitleTag{tag, static_cast<std::size_t>(property) - 1, value + 1, quote};
  }
  return std::nullopt;
}

}  // namespace

std::string OgTitleText(std::string_view page, const HtmlElementIndex& index) {
  const std::optional<OgTitleTag> og = FindOgTitleTag(page, index);
  if (!og) return {};
  std::string_view value = og->tag.substr(og->value);
  // Without a closing quote, the value runs to the end of the open tag.
  value = value.substr(0, value.find(og->quote));
  return value.size() <= kLongestTitle ? std::string(value) : std::string();
}

OgTitleMarkers OgTitleMarkersOf(std::string_view page, const HtmlElementIndex& index) {
  const std::optional<OgTitleTag> og = FindOgTitleTag(page, index);
  // A content attribute written before og:title gives no markers.
  if (!og || og->value < og->property) return {};
  const std::string_view before = og->tag.substr(og->property, og->value - og->property);
  if (before.find_first_of("\r\n") != std::string_view::npos) return {};
  // For <meta property="og:title" content="Headline"> the start marker is og:title" content=" and
  // the end marker is the quote.
  return {std::string(before), std::string(1, og->quote)};
}

int FindTitleElement(std::string_view page, const HtmlElementIndex& index, const TextList& cores) {
  TextList wanted;
  std::size_t longestCore = 0;
  for (const std::string& core : cores) {
    if (CleanTitle(core).empty()) continue;
    wanted.push_back(CleanTitle(core));
    longestCore = std::max(longestCore, core.size());
  }
  if (wanted.empty()) return -1;
  // An element far longer than the title cannot show only the title; this
  // also keeps the cleaning away from the big blocks of a page.
  const std::size_t longest = 4 * std::min(longestCore, kLongestTitle) + 400;
  int best = -1, bestRank = kNever;
  int partly = -1;
  std::size_t partlyLength = 0;
  const auto& elements = index.Elements();
  for (std::size_t e = 0; e < elements.size(); ++e) {
    const HtmlElement& element = elements[e];
    const int rank = Rank(element);
    if (rank >= kNever || element.closeBegin - element.openEnd > longest) continue;
    // After an exact match, ranks 2 and 3 are tried only when they are lower than the best rank,
    // while ranks 0 and 1 are always tried so they can give a near match.
    if (rank >= bestRank && rank > 1) continue;
    const std::string text = CleanTitle(Content(page, element));
    if (text.empty()) continue;
    for (const std::string& core : wanted) {
      // Only a strictly lower rank replaces `best`, so of equal ranks the earlier element wins.
      if (text == core && rank < bestRank) {
        best = static_cast<int>(e);
        bestRank = rank;
      } else if (rank <= 1 && text.size() > partlyLength && 5 * text.size() >= 3 * core.size() &&
                 text.size() <= 2 * core.size() && (FindText(core, text) > 0 || FindText(text, core) > 0)) {
        partly = static_cast<int>(e);
        partlyLength = text.size();
      }
    }
  }
  // An exact match of any rank beats every near match.
  return best >= 0 ? best : partly;
}

int FirstHeading(std::string_view page, const HtmlElementIndex& index) {
  const auto& elements = index.Elements();
  for (std::size_t e = 0; e < elements.size(); ++e) {
    if (elements[e].tag == "h1" && !CleanTitle(Content(page, elements[e])).empty()) return static_cast<int>(e);
  }
  return -1;
}

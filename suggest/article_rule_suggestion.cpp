#include "suggest/article_rule_suggestion.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "pipeline/filter_rules.h"
#include "pipeline/marker_cutting.h"
#include "pipeline/text_cleaning.h"
#include "suggest/body_block.h"
#include "suggest/boundary_markers.h"
#include "suggest/html_element_index.h"
#include "suggest/title_element.h"
#include "text/gbk_codec.h"
#include "text/text_primitives.h"

namespace {

constexpr std::size_t kMostFindLines = 10;
constexpr std::size_t kShortestFindLine = 4;  // bytes: two Chinese characters
constexpr std::size_t kLongestFindLine = 200;
constexpr std::size_t kSubstantialBody = 200;  // bytes: a paragraph

// A cleaned body compared without its white space: markers that leave a line
// break or an indent more or less at either end cut the same body.
std::string WithoutWhiteSpace(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') kept += c;
  }
  return kept;
}

// A line without the spaces (full-width ones too) around it.
std::string TrimmedLine(std::string_view line) {
  const std::string fullWidthSpace = Utf8ToGbk("\u3000");
  std::string_view text = line;
  for (bool trimmed = true; trimmed;) {
    const std::size_t before = text.size();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.starts_with(fullWidthSpace)) text.remove_prefix(fullWidthSpace.size());
    if (text.ends_with(fullWidthSpace)) text.remove_suffix(fullWidthSpace.size());
    trimmed = text.size() != before;
  }
  return std::string(text);
}

using Indexes = std::vector<std::unique_ptr<HtmlElementIndex>>;

// Which of the pages that arrived a part held on, by the pages' addresses.
void Note(PartOutcome& part, const std::vector<ArticlePage>& pages, const std::vector<char>& held) {
  part.sampled = part.held = 0;
  part.notHeld.clear();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].source.empty()) continue;
    ++part.sampled;
    if (held[i]) {
      ++part.held;
    } else {
      part.notHeld.push_back(pages[i].address);
    }
  }
}

void Fail(PartOutcome& part, SuggestionFailure why, TextList detail = {}) {
  part.found = false;
  part.failure = why;
  part.detail = std::move(detail);
}

std::string Joined(const TextList& items, std::string_view separator) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : std::string(separator)) + item;
  return text;
}

// The title elements of the pages: the element showing the page's own title,
// or, where none does on any page, the first h1 when it differs on every page.
std::vector<int> TitleElements(const std::vector<ArticlePage>& pages, const Indexes& indexes) {
  TextList titles, ogTitles;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    titles.push_back(indexes[i] ? PageTitleText(pages[i].source, *indexes[i]) : std::string());
    ogTitles.push_back(indexes[i] ? OgTitleText(pages[i].source, *indexes[i]) : std::string());
  }
  const TextList cores = TitleCores(titles), ogCores = TitleCores(ogTitles);
  std::vector<int> elements(pages.size(), -1);
  bool any = false;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (!indexes[i]) continue;
    elements[i] = FindTitleElement(pages[i].source, *indexes[i], {cores[i], ogCores[i], titles[i]});
    any = any || elements[i] >= 0;
  }
  if (any) return elements;
  std::set<std::string> headings;
  std::size_t found = 0;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (!indexes[i]) continue;
    elements[i] = FirstHeading(pages[i].source, *indexes[i]);
    if (elements[i] < 0) continue;
    const HtmlElement& heading = indexes[i]->Elements()[static_cast<std::size_t>(elements[i])];
    headings.insert(
        CleanTitle(std::string_view(pages[i].source).substr(heading.openEnd, heading.closeBegin - heading.openEnd)));
    ++found;
  }
  if (headings.size() < found || (found == 1 && pages.size() > 1)) std::fill(elements.begin(), elements.end(), -1);
  return elements;
}

// Of the og:title markers of the pages, those that cut the title from the most.
std::optional<MarkerPair> OgTitlePair(const std::vector<ArticlePage>& pages, const Indexes& indexes,
                                      const std::function<bool(std::size_t, std::string_view)>& cutsTitle) {
  std::optional<MarkerPair> best;
  std::set<std::pair<std::string, std::string>> tried;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (!indexes[p]) continue;
    const OgTitleMarkers og = OgTitleMarkersOf(pages[p].source, *indexes[p]);
    if (og.before.empty() || !tried.insert({og.before, og.after}).second) continue;
    MarkerPair pair{og.before, og.after, std::vector<char>(pages.size(), 0), 0};
    for (std::size_t i = 0; i < pages.size(); ++i) {
      pair.held[i] = indexes[i] && cutsTitle(i, CutByPairs(pages[i].source, og.before, og.after));
      pair.heldCount += pair.held[i];
    }
    if (!best || pair.heldCount > best->heldCount) best = std::move(pair);
  }
  return best;
}

void SuggestTitle(const std::vector<ArticlePage>& pages, const Indexes& indexes, const std::vector<int>& elements,
                  ArticleRuleSuggestion& suggestion) {
  std::vector<CutTarget> targets;
  TextList wanted;
  bool any = false;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (elements[i] < 0) {
      targets.push_back({pages[i].source, nullptr, 0, 0});
      wanted.emplace_back();
      continue;
    }
    any = true;
    const HtmlElement& found = indexes[i]->Elements()[static_cast<std::size_t>(elements[i])];
    targets.push_back({pages[i].source, indexes[i].get(), found.openEnd, found.closeBegin});
    wanted.push_back(
        CleanTitle(std::string_view(pages[i].source).substr(found.openEnd, found.closeBegin - found.openEnd)));
  }
  if (!any) return Fail(suggestion.title, SuggestionFailure::noTitleElement);
  const auto cutsTitle = [&](std::size_t i, std::string_view cut) {
    const std::string title = CleanTitle(cut);
    return !title.empty() && title == wanted[i];
  };
  std::optional<MarkerPair> markers = FindChainedCutMarkers(targets, cutsTitle);
  // The headline is often also the content of the og:title meta tag, the same
  // way on pages whose headings are written in other ways.
  if (!markers || markers->heldCount < markers->held.size()) {
    std::optional<MarkerPair> og = OgTitlePair(pages, indexes, cutsTitle);
    if (og && (markers ? og->heldCount > markers->heldCount : 2 * og->heldCount > pages.size())) markers = og;
  }
  if (!markers) return Fail(suggestion.title, SuggestionFailure::noTitleMarkers);
  Note(suggestion.title, pages, markers->held);
  // Articles under one title are saved into one file: two articles may share
  // a title, but rules that give most of them the same one collect nothing.
  std::map<std::string, TextList> byTitle;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (markers->held[i]) byTitle[wanted[i]].push_back(pages[i].address);
  }
  if (2 * byTitle.size() <= markers->heldCount) {
    TextList shared;
    for (const auto& [title, addresses] : byTitle) {
      if (addresses.size() > 1) shared.insert(shared.end(), addresses.begin(), addresses.end());
    }
    return Fail(suggestion.title, SuggestionFailure::titlesShared, shared);
  }
  suggestion.title.found = true;
  suggestion.titleBefore = markers->before;
  suggestion.titleAfter = markers->after;
  for (std::size_t i = 0; i < pages.size() && suggestion.firstTitle.empty(); ++i) {
    if (markers->held[i]) suggestion.firstTitle = wanted[i];
  }
}

// The lines of a text, whichever line ends it has.
TextList LinesOf(std::string_view text) {
  TextList lines;
  for (std::size_t from = 0; from <= text.size();) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(from, end - from));
    if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
    from = end + 1;
  }
  return lines;
}

// The lines of a body that a find line may be: trimmed, neither too short nor too long.
std::set<std::string> CandidateLines(const std::string& body) {
  std::set<std::string> lines;
  for (const std::string& line : LinesOf(body)) {
    std::string trimmed = TrimmedLine(line);
    if (trimmed.size() >= kShortestFindLine && trimmed.size() <= kLongestFindLine) lines.insert(std::move(trimmed));
  }
  return lines;
}

std::size_t TotalBytes(const std::set<std::string>& lines) {
  std::size_t total = 0;
  for (const std::string& line : lines) total += line.size();
  return total;
}

// Which bodies are one article: bodies whose lines are nearly all the same,
// by their bytes, are one page under other headlines, and a line they share
// is text. (Articles that share their furniture lines still differ in text.)
// Each body's group is the first body it is one article with.
std::vector<std::size_t> SameArticleGroups(const std::vector<std::set<std::string>>& lines) {
  std::vector<std::size_t> group(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    group[i] = i;
    for (std::size_t j = 0; j < i && group[i] == i; ++j) {
      if (group[j] != j) continue;
      std::size_t shared = 0;
      for (const std::string& line : lines[i]) shared += lines[j].count(line) * line.size();
      if (10 * shared > 9 * std::max(TotalBytes(lines[i]), TotalBytes(lines[j]))) group[i] = j;
    }
  }
  return group;
}

// The lines that recur in the bodies of most different articles, in the order
// the first body has them.
TextList RecurringLines(const TextList& bodies) {
  std::vector<std::set<std::string>> lines;
  for (const std::string& body : bodies) lines.push_back(CandidateLines(body));
  const std::vector<std::size_t> group = SameArticleGroups(lines);
  std::map<std::string, std::set<std::size_t>> articlesWith;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    for (const std::string& line : lines[i]) articlesWith[line].insert(group[i]);
  }
  const std::size_t articles = std::set<std::size_t>(group.begin(), group.end()).size();
  const std::size_t needed = std::max<std::size_t>(3, (3 * articles + 4) / 5);
  TextList recurring;
  for (const std::string& body : bodies) {
    for (const std::string& line : LinesOf(body)) {
      const std::string trimmed = TrimmedLine(line);
      const auto count = articlesWith.find(trimmed);
      if (count == articlesWith.end() || count->second.size() < needed) continue;
      if (std::find(recurring.begin(), recurring.end(), trimmed) == recurring.end()) recurring.push_back(trimmed);
      if (recurring.size() == kMostFindLines) return recurring;
    }
  }
  return recurring;
}

// Find lines never take most of a body of a paragraph or more: the longest
// go until none does. (A body of a sentence or two may be mostly furniture,
// an editor line and a source line.)
TextList SparingFindLines(TextList lines, const TextList& bodies) {
  const auto takesMost = [&] {
    const std::string findLines = Joined(lines, "\r\n");
    return std::any_of(bodies.begin(), bodies.end(), [&](const std::string& body) {
      const std::size_t size = WithoutWhiteSpace(body).size();
      return size >= kSubstantialBody && 2 * WithoutWhiteSpace(ApplyReplaceRules(body, findLines, "")).size() < size;
    });
  };
  while (!lines.empty() && takesMost()) {
    lines.erase(std::max_element(lines.begin(), lines.end(),
                                 [](const std::string& a, const std::string& b) { return a.size() < b.size(); }));
  }
  return lines;
}

// How many characters GBK lacks lie in [begin, end) of a page.
std::size_t LackingBetween(const ArticlePage& page, std::size_t begin, std::size_t end) {
  const auto& at = page.lackingAt;
  return static_cast<std::size_t>(std::lower_bound(at.begin(), at.end(), end) -
                                  std::lower_bound(at.begin(), at.end(), begin));
}

void SuggestBody(const std::vector<ArticlePage>& pages, const Indexes& indexes, const std::vector<int>& titleElements,
                 ArticleRuleSuggestion& suggestion) {
  std::vector<CutTarget> targets;
  TextList wanted;
  bool any = false;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // A headline inside the body's element is no part of the body.
    const std::size_t titleEnd =
        titleElements[i] >= 0 ? indexes[i]->Elements()[static_cast<std::size_t>(titleElements[i])].closeEnd : 0;
    const std::optional<ByteRange> range =
        indexes[i] ? FindBodyRange(pages[i].source, *indexes[i], titleEnd) : std::optional<ByteRange>();
    if (!range) {
      targets.push_back({pages[i].source, nullptr, 0, 0});
      wanted.emplace_back();
      continue;
    }
    any = true;
    targets.push_back({pages[i].source, indexes[i].get(), range->begin, range->end});
    wanted.push_back(WithoutWhiteSpace(
        CleanBody(std::string_view(pages[i].source).substr(range->begin, range->end - range->begin))));
  }
  if (!any) return Fail(suggestion.body, SuggestionFailure::noBodyText);
  const auto markers = FindChainedCutMarkers(targets, [&](std::size_t i, std::string_view cut) {
    const std::string body = WithoutWhiteSpace(CleanBody(cut));
    return !body.empty() && body == wanted[i];
  });
  if (!markers) return Fail(suggestion.body, SuggestionFailure::noBodyMarkers);
  TextList bodies;
  std::vector<char> held = markers->held;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    bodies.push_back(held[i] ? CleanBody(CutByPairs(pages[i].source, markers->before, markers->after)) : "");
  }
  TextList heldBodies;
  std::copy_if(bodies.begin(), bodies.end(), std::back_inserter(heldBodies),
               [](const std::string& body) { return !body.empty(); });
  const std::string findLines = Joined(SparingFindLines(RecurringLines(heldBodies), heldBodies), "\r\n");
  // What step 6 leaves of each body with these lines removed.
  TextList emptied;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (!held[i]) continue;
    bodies[i] = TrimSpaces(ApplyReplaceRules(bodies[i], findLines, ""));
    if (WithoutWhiteSpace(bodies[i]).empty()) {
      held[i] = 0;
      emptied.push_back(pages[i].address);
    }
  }
  Note(suggestion.body, pages, held);
  if (2 * suggestion.body.held <= suggestion.body.sampled) {
    return Fail(suggestion.body, SuggestionFailure::bodiesEmpty, emptied);
  }
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (held[i]) suggestion.charactersGbkLacks += LackingBetween(pages[i], targets[i].begin, targets[i].end);
  }
  suggestion.utf8Files = suggestion.charactersGbkLacks > 1;
  suggestion.body.found = true;
  suggestion.bodyBefore = markers->before;
  suggestion.bodyAfter = markers->after;
  suggestion.findLines = findLines;
  for (std::size_t i = 0; i < pages.size() && suggestion.firstBody.empty(); ++i) {
    if (held[i]) suggestion.firstBody = bodies[i];
  }
}

}  // namespace

ArticleRuleSuggestion SuggestArticleRules(const std::vector<ArticlePage>& pages) {
  ArticleRuleSuggestion suggestion;
  Indexes indexes;
  for (const ArticlePage& page : pages) {
    indexes.push_back(page.source.empty() ? nullptr : std::make_unique<HtmlElementIndex>(page.source));
  }
  if (std::none_of(indexes.begin(), indexes.end(), [](const auto& index) { return index != nullptr; })) {
    Fail(suggestion.title, SuggestionFailure::noArticles);
    Fail(suggestion.body, SuggestionFailure::noArticles);
    return suggestion;
  }
  const std::vector<int> titleElements = TitleElements(pages, indexes);
  SuggestTitle(pages, indexes, titleElements, suggestion);
  SuggestBody(pages, indexes, titleElements, suggestion);
  return suggestion;
}

#include "suggest/article_rule_suggestion.h"

#include <algorithm>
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

void SuggestTitle(const std::vector<ArticlePage>& pages, const Indexes& indexes, ArticleRuleSuggestion& suggestion) {
  const std::vector<int> elements = TitleElements(pages, indexes);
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
  const auto markers = FindCutMarkers(targets, [&](std::size_t i, std::string_view cut) {
    const std::string title = CleanTitle(cut);
    return !title.empty() && title == wanted[i];
  });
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

// The lines that recur in most of the bodies, in the order the first body has them.
TextList RecurringLines(const TextList& bodies) {
  std::map<std::string, std::size_t> pagesWith;
  for (const std::string& body : bodies) {
    std::set<std::string> lines;
    for (const std::string& line : LinesOf(body)) {
      std::string trimmed = TrimmedLine(line);
      if (trimmed.size() >= kShortestFindLine && trimmed.size() <= kLongestFindLine) lines.insert(std::move(trimmed));
    }
    for (const std::string& line : lines) ++pagesWith[line];
  }
  TextList recurring;
  const std::size_t needed = std::max<std::size_t>(3, (3 * bodies.size() + 4) / 5);
  for (const std::string& body : bodies) {
    for (const std::string& line : LinesOf(body)) {
      const std::string trimmed = TrimmedLine(line);
      const auto count = pagesWith.find(trimmed);
      if (count == pagesWith.end() || count->second < needed) continue;
      if (std::find(recurring.begin(), recurring.end(), trimmed) == recurring.end()) recurring.push_back(trimmed);
      if (recurring.size() == kMostFindLines) return recurring;
    }
  }
  return recurring;
}

void SuggestBody(const std::vector<ArticlePage>& pages, const Indexes& indexes, ArticleRuleSuggestion& suggestion) {
  std::vector<CutTarget> targets;
  TextList wanted;
  bool any = false;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::optional<ByteRange> range =
        indexes[i] ? FindBodyRange(pages[i].source, *indexes[i]) : std::optional<ByteRange>();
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
  const auto markers = FindCutMarkers(targets, [&](std::size_t i, std::string_view cut) {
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
  const std::string findLines = Joined(RecurringLines(heldBodies), "\r\n");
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
  SuggestTitle(pages, indexes, suggestion);
  SuggestBody(pages, indexes, suggestion);
  return suggestion;
}

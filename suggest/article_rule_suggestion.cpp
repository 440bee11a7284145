#include "suggest/article_rule_suggestion.h"

#include <memory>
#include <optional>
#include <vector>

#include "pipeline/marker_cutting.h"
#include "pipeline/text_cleaning.h"
#include "suggest/body_block.h"
#include "suggest/boundary_markers.h"
#include "suggest/html_element_index.h"
#include "suggest/title_element.h"
#include "text/gbk_codec.h"

namespace {

// A cleaned body compared without its white space: markers that leave a line
// break or an indent more or less at either end cut the same body.
std::string WithoutWhiteSpace(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') kept += c;
  }
  return kept;
}

void SuggestTitle(const TextList& pages, const std::vector<std::unique_ptr<HtmlElementIndex>>& indexes,
                  ArticleRuleSuggestion& suggestion) {
  TextList titles;
  for (std::size_t i = 0; i < pages.size(); ++i) titles.push_back(PageTitleText(pages[i], *indexes[i]));
  const TextList cores = TitleCores(titles);
  std::vector<CutTarget> targets;
  TextList wanted;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const int element = FindTitleElement(pages[i], *indexes[i], cores[i]);
    if (element < 0) {
      suggestion.titleFailure =
          Utf8ToGbk("标题：第" + std::to_string(i + 1) + "篇文章里没有与网页标题相同的元素，也没有 h1");
      return;
    }
    const HtmlElement& found = indexes[i]->Elements()[static_cast<std::size_t>(element)];
    targets.push_back({pages[i], indexes[i].get(), found.openEnd, found.closeBegin});
    wanted.push_back(CleanTitle(std::string_view(pages[i]).substr(found.openEnd, found.closeBegin - found.openEnd)));
  }
  const auto markers = FindCutMarkers(targets, [&](std::size_t i, std::string_view cut) {
    const std::string title = CleanTitle(cut);
    return !title.empty() && title == wanted[i];
  });
  if (!markers) {
    suggestion.titleFailure = Utf8ToGbk("标题：找不到在每篇文章的同一位置都能截出标题的标记");
    return;
  }
  suggestion.titleFound = true;
  suggestion.titleBefore = markers->before;
  suggestion.titleAfter = markers->after;
  suggestion.firstTitle = CleanTitle(CutByPairs(pages.front(), markers->before, markers->after));
}

void SuggestBody(const TextList& pages, const std::vector<std::unique_ptr<HtmlElementIndex>>& indexes,
                 ArticleRuleSuggestion& suggestion) {
  std::vector<CutTarget> targets;
  TextList wanted;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::optional<ByteRange> range = FindBodyRange(pages[i], *indexes[i]);
    if (!range) {
      suggestion.bodyFailure = Utf8ToGbk("正文：第" + std::to_string(i + 1) + "篇文章里没有成段的文字");
      return;
    }
    targets.push_back({pages[i], indexes[i].get(), range->begin, range->end});
    wanted.push_back(
        WithoutWhiteSpace(CleanBody(std::string_view(pages[i]).substr(range->begin, range->end - range->begin))));
  }
  const auto markers = FindCutMarkers(targets, [&](std::size_t i, std::string_view cut) {
    const std::string body = WithoutWhiteSpace(CleanBody(cut));
    return !body.empty() && body == wanted[i];
  });
  if (!markers) {
    suggestion.bodyFailure = Utf8ToGbk("正文：找不到在每篇文章的同一位置都能截出正文的标记");
    return;
  }
  suggestion.bodyFound = true;
  suggestion.bodyBefore = markers->before;
  suggestion.bodyAfter = markers->after;
  suggestion.firstBody = CleanBody(CutByPairs(pages.front(), markers->before, markers->after));
}

}  // namespace

ArticleRuleSuggestion SuggestArticleRules(const TextList& articlePages) {
  ArticleRuleSuggestion suggestion;
  if (articlePages.empty()) {
    suggestion.titleFailure = Utf8ToGbk("标题：没有文章可以分析");
    suggestion.bodyFailure = Utf8ToGbk("正文：没有文章可以分析");
    return suggestion;
  }
  std::vector<std::unique_ptr<HtmlElementIndex>> indexes;
  for (const std::string& page : articlePages) indexes.push_back(std::make_unique<HtmlElementIndex>(page));
  SuggestTitle(articlePages, indexes, suggestion);
  SuggestBody(articlePages, indexes, suggestion);
  return suggestion;
}

#include "run/step_operations.h"

#include <array>

#include "pipeline/filter_rules.h"
#include "pipeline/link_extraction.h"
#include "pipeline/marker_cutting.h"
#include "pipeline/text_cleaning.h"

namespace {

using enum ControlId;

// Each setting is read into its own variable first, so the window is asked in
// the order written here whatever order the compiler evaluates arguments in.
std::string CutByWindowPairs(WindowOperations& window, std::string_view text, ControlId beforeBox, ControlId afterBox) {
  const std::string beforeLines = window.GetText(beforeBox);
  const std::string afterLines = window.GetText(afterBox);
  return CutByPairs(text, beforeLines, afterLines);
}

}  // namespace

std::string CutLinkRegion(WindowOperations& window, std::string_view pageSource) {
  return CutByWindowPairs(window, pageSource, 编辑框_区域左边, 编辑框_区域右边);
}

TextList ExtractLinksOfRegion(WindowOperations& window, std::string_view linkRegion) {
  const std::string pageTemplate = window.GetText(编辑框_翻页地址);
  const std::string linkPrefix = window.GetText(编辑框_链接前缀);
  const std::string linkSuffix = window.GetText(编辑框_链接后缀);
  const std::string excludeLines = window.GetText(编辑框_排除字符);
  const std::string includeLines = window.GetText(编辑框_包含字符);
  TextList links;
  ExtractLinks(pageTemplate, linkRegion, linkPrefix, linkSuffix, excludeLines, includeLines, links);
  return links;
}

std::string CutTitle(WindowOperations& window, std::string_view articleSource) {
  return CleanTitle(CutByWindowPairs(window, articleSource, 编辑框_标题左边, 编辑框_标题右边));
}

std::string CutBody(WindowOperations& window, std::string_view articleSource) {
  return CleanBody(CutByWindowPairs(window, articleSource, 编辑框_正文左边, 编辑框_正文右边));
}

std::string FilterBody(WindowOperations& window, std::string& body) {
  static constexpr std::array<ControlId, 3> kFilterBoxes = {选择框1, 选择框2, 选择框3};  // in BodyFilter order
  const std::string findLines = window.GetText(编辑框_欲替换文本);
  const std::string replaceLines = window.GetText(编辑框_待替换文本);
  return ApplyStepSix(body, findLines, replaceLines, [&window](BodyFilter filter) {
    return window.IsTicked(kFilterBoxes.at(static_cast<std::size_t>(filter)));
  });
}

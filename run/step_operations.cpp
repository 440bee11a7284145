/*
 * Carries out the step operations by reading each needed setting from the window just before use
 * and handing the values to the pipeline's cutting, link extraction, cleaning and filtering
 * functions. Settings are read into locals in a fixed order, so the window receives the same
 * sequence of requests in a run and in a step test. Title and body cleaning read the bodyCleaning
 * setting after their two cut settings.
 */
#include "run/step_operations.h"

#include <array>

#include "pipeline/link_extraction.h"
#include "pipeline/marker_cutting.h"
#include "pipeline/text_cleaning.h"
#include "run/read_setting.h"
#include "text/gbk_codec.h"

namespace {

// Each setting is read into its own variable first, so the window is asked in
// the order written here whatever order the compiler evaluates arguments in.
std::string CutBySettingPairs(WindowOperations& window, std::string_view text, Setting before, Setting after) {
  const std::string beforeLines = ReadSetting(window, before);
  const std::string afterLines = ReadSetting(window, after);
  return CutByPairs(text, beforeLines, afterLines);
}

// The bodyCleaning setting: anything but 原样 is the cleaning by paragraphs.
MarkupCleaning ReadMarkupCleaning(WindowOperations& window) {
  // Settings are compared as GBK, so the wording is converted once and kept. Only an exact match
  // selects the original mode; any other text, including empty, selects paragraphs.
  static const std::string original = Utf8ToGbk(kBodyCleaningOriginal);
  return ReadSetting(window, Setting::bodyCleaning) == original ? MarkupCleaning::original : MarkupCleaning::paragraphs;
}

}  // namespace

// Only the user agent setting is read here; abort is stored as given and may be null.
FetchOptions StepFetchOptions(WindowOperations& window, const FetchAbort* abort) {
  FetchOptions options;
  options.userAgent = ReadSetting(window, Setting::userAgent);
  options.abort = abort;
  return options;
}

FetchResult FetchStepPage(std::string& address, const FetchOptions& options) { return FetchOnce(address, options); }

std::string CutLinkRegion(WindowOperations& window, std::string_view pageSource) {
  return CutBySettingPairs(window, pageSource, Setting::regionBefore, Setting::regionAfter);
}

TextList ExtractLinksOfRegion(WindowOperations& window, std::string_view linkRegion) {
  const std::string pageTemplate = ReadSetting(window, Setting::urlTemplate);
  const std::string linkPrefix = ReadSetting(window, Setting::linkPrefix);
  const std::string linkSuffix = ReadSetting(window, Setting::linkSuffix);
  const std::string excludeLines = ReadSetting(window, Setting::excludeLines);
  const std::string includeLines = ReadSetting(window, Setting::includeLines);
  // The list starts empty, so the result holds only what ExtractLinks puts in for this region.
  TextList links;
  ExtractLinks(pageTemplate, linkRegion, linkPrefix, linkSuffix, excludeLines, includeLines, links);
  return links;
}

std::string CutAndCleanTitle(WindowOperations& window, std::string_view articleSource, StandInTable* standIns) {
  const std::string rawTitle = CutBySettingPairs(window, articleSource, Setting::titleBefore, Setting::titleAfter);
  // rawTitle is already cut, so the window is asked for titleBefore, titleAfter, then
  // bodyCleaning.
  return CleanTitle(rawTitle, ReadMarkupCleaning(window), standIns);
}

std::string CutAndCleanBody(WindowOperations& window, std::string_view articleSource, StandInTable* standIns) {
  const std::string rawBody = CutBySettingPairs(window, articleSource, Setting::bodyBefore, Setting::bodyAfter);
  return CleanBody(rawBody, ReadMarkupCleaning(window), standIns);
}

StepSixResult FilterBody(WindowOperations& window, std::string body) {
  // Maps a BodyFilter by its numeric position to its check box setting. at() throws
  // std::out_of_range for a filter past the three listed.
  static constexpr std::array<Setting, 3> kFilterFlags = {Setting::useDigitRunFilter, Setting::useAdWordFilter,
                                                          Setting::useUrlPartFilter};  // in BodyFilter order
  const std::string findLines = ReadSetting(window, Setting::findLines);
  const std::string replaceLines = ReadSetting(window, Setting::replaceLines);
  // The find and replace lines are read first. Each check box is read only when ApplyStepSix
  // invokes the callback for that filter, not all up front.
  return ApplyStepSix(std::move(body), findLines, replaceLines, [&window](BodyFilter filter) {
    return IsSettingOn(window, kFilterFlags.at(static_cast<std::size_t>(filter)));
  });
}

/*
 * Holds every setting's row in one compile-time table, where row i describes Setting i, the
 * client-area rows come first and the rows the window keeps come after. Two static_asserts check
 * at build time that the rows follow the enum order. They also check that the kept rows, marked by
 * ControlId::主窗口, are exactly the trailing ones and exactly the ones with a label. The accessors
 * rely on both checks: they split the table at kClientAreaSettingCount and index it by the enum
 * value. The Choice rows point their spans at static arrays, so those spans stay valid for the
 * program's life.
 */
#include "run/collection_settings.h"

#include <array>
#include <cstddef>

#include "network/page_fetcher.h"
#include "text/ascii.h"

namespace {

using enum SettingKind;

// These arrays are the static storage behind the Choice rows' spans; each array's first text is
// also the default of its row.
constexpr std::string_view kFileEncodings[] = {kFileEncodingGbk, kFileEncodingUtf8};
constexpr std::string_view kBookOrders[] = {kBookOrderListing, kBookOrderReverse};
constexpr std::string_view kBodyCleanings[] = {kBodyCleaningParagraphs, kBodyCleaningOriginal};

// Only delayMs (0 to 60,000) and longestCrawlDelay (0 to 86,400) give a range; the Choice rows
// pass 0, 0 for the range before their choices.
constexpr std::array<SettingField, kSettingCount> kSettings = {{
    {Setting::urlTemplate, "urlTemplate", ControlId::编辑框_翻页地址, SingleLineText,
     "https://news.example.com/news/?page=(*)"},
    {Setting::startPage, "startPage", ControlId::编辑框_起始页号, Integer, "1"},
    {Setting::pageStep, "pageStep", ControlId::编辑框_递增数值, Integer, "1"},
    {Setting::targetPage, "targetPage", ControlId::编辑框_目标页号, Integer, "10"},
    {Setting::regionBefore, "regionBefore", ControlId::编辑框_区域左边, LineList, "<div id=\"wrapper\">"},
    {Setting::regionAfter, "regionAfter", ControlId::编辑框_区域右边, LineList, "<div class=\"rightbox\">"},
    {Setting::linkPrefix, "linkPrefix", ControlId::编辑框_链接前缀, SingleLineText, "href=\""},
    {Setting::linkSuffix, "linkSuffix", ControlId::编辑框_链接后缀, SingleLineText, "\""},
    {Setting::includeLines, "includeLines", ControlId::编辑框_包含字符, LineList, "news"},
    {Setting::excludeLines, "excludeLines", ControlId::编辑框_排除字符, LineList, "page"},
    {Setting::titleBefore, "titleBefore", ControlId::编辑框_标题左边, LineList, "<div id=\"main_title\">"},
    {Setting::titleAfter, "titleAfter", ControlId::编辑框_标题右边, LineList, "</div>"},
    {Setting::bodyBefore, "bodyBefore", ControlId::编辑框_正文左边, LineList, "<div id=\"main_content\">"},
    {Setting::bodyAfter, "bodyAfter", ControlId::编辑框_正文右边, LineList, "</div>"},
    {Setting::findLines, "findLines", ControlId::编辑框_欲替换文本, LineList, "微软\r\n来源\r\ncnBeta\r\n "},
    {Setting::replaceLines, "replaceLines", ControlId::编辑框_待替换文本, LineList, "[weiruan]"},
    {Setting::useDigitRunFilter, "useDigitRunFilter", ControlId::选择框1, Flag, ""},
    {Setting::useAdWordFilter, "useAdWordFilter", ControlId::选择框2, Flag, ""},
    {Setting::useUrlPartFilter, "useUrlPartFilter", ControlId::选择框3, Flag, ""},
    {Setting::outputFolder, "outputFolder", ControlId::编辑框_输出目录, SingleLineText, "TXT"},
    // Beyond the client area: kept by the window, edited in the settings dialog.
    {Setting::delayMs, "delayMs", ControlId::主窗口, Integer, "5", Wording::delayMsLabel, 0, 60'000},
    {Setting::userAgent, "userAgent", ControlId::主窗口, SingleLineText, kDefaultUserAgent, Wording::userAgentLabel},
    {Setting::obeyRobots, "obeyRobots", ControlId::主窗口, Flag, "", Wording::obeyRobotsLabel},
    {Setting::longestCrawlDelay, "longestCrawlDelay", ControlId::主窗口, Integer, "60", Wording::longestCrawlDelayLabel,
     0, 86'400},
    {Setting::skipSaved, "skipSaved", ControlId::主窗口, Flag, "", Wording::skipSavedLabel},
    {Setting::stopAtSavedPage, "stopAtSavedPage", ControlId::主窗口, Flag, "", Wording::stopAtSavedPageLabel},
    {Setting::fileEncoding, "fileEncoding", ControlId::主窗口, Choice, kFileEncodingGbk, Wording::fileEncodingLabel, 0,
     0, kFileEncodings},
    {Setting::bodyCleaning, "bodyCleaning", ControlId::主窗口, Choice, kBodyCleaningParagraphs,
     Wording::bodyCleaningLabel, 0, 0, kBodyCleanings},
    {Setting::bodyNextPage, "bodyNextPage", ControlId::主窗口, SingleLineText, "", Wording::bodyNextPageLabel},
    {Setting::bookOrder, "bookOrder", ControlId::主窗口, Choice, kBookOrderListing, Wording::bookOrderLabel, 0, 0,
     kBookOrders},
    {Setting::bookTitle, "bookTitle", ControlId::主窗口, SingleLineText, "", Wording::bookTitleLabel},
}};

constexpr bool RowsFollowSettingOrder() {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    // A row out of place would make SettingFieldOf return the wrong row and would shift the split
    // at kClientAreaSettingCount.
    if (static_cast<std::size_t>(kSettings[i].setting) != i) return false;
  }
  return true;
}
static_assert(RowsFollowSettingOrder());

// A row is kept by the window exactly when it lies beyond the client area's
// settings, and only those rows have a label.
constexpr bool KeptRowsComeLast() {
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    const bool kept = kSettings[i].control == ControlId::主窗口;
    // With kClientAreaSettingCount at 20, outputFolder at index 19 must hold a control, and
    // delayMs at index 20 must be ControlId::主窗口.
    if (kept != (i >= static_cast<std::size_t>(kClientAreaSettingCount))) return false;
    if (kept != kSettings[i].label.has_value()) return false;
  }
  return true;
}
static_assert(KeptRowsComeLast());

}  // namespace

std::span<const SettingField> CollectionSettings() {
  // These are the first 20 rows, urlTemplate through outputFolder.
  return std::span<const SettingField>(kSettings).first(kClientAreaSettingCount);
}

std::span<const SettingField> SettingsBeyondClientArea() {
  // These are the remaining 11 rows, delayMs through bookTitle.
  return std::span<const SettingField>(kSettings).subspan(kClientAreaSettingCount);
}

std::span<const SettingField> AllSettings() { return kSettings; }

// Given the static_asserts, this is true exactly for the rows at index 20 or later.
bool IsKeptSetting(const SettingField& field) { return field.control == ControlId::主窗口; }

// Indexing by the enum value works because the rows follow Setting order; at() throws
// std::out_of_range for a value cast from outside the enum.
const SettingField& SettingFieldOf(Setting setting) { return kSettings.at(static_cast<std::size_t>(setting)); }

const SettingField* SettingOfControl(ControlId control) {
  // Searches the client-area rows only, so ControlId::主窗口, or any control that holds no setting,
  // gives nullptr.
  for (const SettingField& setting : CollectionSettings()) {
    if (setting.control == control) return &setting;
  }
  return nullptr;
}

std::optional<std::string_view> ChoiceNamed(const SettingField& field, std::string_view utf8) {
  // Returns the row's own string_view rather than the caller's text, so the result outlives
  // `utf8`; a row without choices never matches.
  for (const std::string_view choice : field.choices) {
    if (EqualsIgnoringAsciiCase(choice, utf8)) return choice;
  }
  return std::nullopt;
}

std::string ExpectedChoice(const SettingField& field) {
  std::string choices;
  // The separator goes in only before the second and later choices; an empty choice list fills the
  // wording with an empty text.
  for (const std::string_view choice : field.choices) {
    if (!choices.empty()) choices += "、";
    choices += "\"" + std::string(choice) + "\"";
  }
  return WordingFilled(Wording::rulesExpectChoice, {choices});
}

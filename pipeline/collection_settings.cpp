/*
 * A fixed table of twenty settings, each pairing a field name with the control that holds it, its
 * kind and its starting text. CollectionSettings hands out the whole table as a span, and
 * SettingOfControl looks one entry up by its control.
 */
#include "pipeline/collection_settings.h"

#include <array>

namespace {

using enum SettingKind;

// The array size must equal the count of initializers, or the leftover entries would be
// value-initialized with empty names. LineList defaults separate entries with "\r\n", so the
// findLines default holds four entries, the last a single space.
constexpr std::array<SettingField, 20> kSettings = {{
    {"urlTemplate", ControlId::编辑框_翻页地址, SingleLineText, "https://news.example.com/news/?page=(*)"},
    {"startPage", ControlId::编辑框_起始页号, Integer, "1"},
    {"pageStep", ControlId::编辑框_递增数值, Integer, "1"},
    {"targetPage", ControlId::编辑框_目标页号, Integer, "10"},
    {"regionBefore", ControlId::编辑框_区域左边, LineList, "<div id=\"wrapper\">"},
    {"regionAfter", ControlId::编辑框_区域右边, LineList, "<div class=\"rightbox\">"},
    {"linkPrefix", ControlId::编辑框_链接前缀, SingleLineText, "href=\""},
    {"linkSuffix", ControlId::编辑框_链接后缀, SingleLineText, "\""},
    {"includeLines", ControlId::编辑框_包含字符, LineList, "news"},
    {"excludeLines", ControlId::编辑框_排除字符, LineList, "page"},
    {"titleBefore", ControlId::编辑框_标题左边, LineList, "<div id=\"main_title\">"},
    {"titleAfter", ControlId::编辑框_标题右边, LineList, "</div>"},
    {"bodyBefore", ControlId::编辑框_正文左边, LineList, "<div id=\"main_content\">"},
    {"bodyAfter", ControlId::编辑框_正文右边, LineList, "</div>"},
    {"findLines", ControlId::编辑框_欲替换文本, LineList, "微软\r\n来源\r\ncnBeta\r\n "},
    {"replaceLines", ControlId::编辑框_待替换文本, LineList, "[weiruan]"},
    {"useDigitRunFilter", ControlId::选择框1, Flag, ""},
    {"useAdWordFilter", ControlId::选择框2, Flag, ""},
    {"useUrlPartFilter", ControlId::选择框3, Flag, ""},
    {"outputFolder", ControlId::编辑框_输出目录, SingleLineText, "TXT"},
}};

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const SettingField> CollectionSettings() { return kSettings; }

// This is a linear search over the table. The first entry with the control wins, so a control
// listed twice would only ever yield its first field.
const SettingField* SettingOfControl(ControlId control) {
  for (const SettingField& setting : kSettings) {
    if (setting.control == control) return &setting;
  }
  return nullptr;
}

// The program's own texts in one table: the window caption, the collect
// button's captions, the pieces of the run's log lines and the step tests'
// headings and address lines. Texts are UTF-8 here; the run and the window use
// them as GBK through WordingGbk.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

enum class Wording {
  windowCaption,
  startCaption,
  stopCaption,
  articleAddress,   // a run's log line starts with it, then the address
  savedOpen,        // ... then this, the title and lineClose
  saveFailedOpen,   // ... or this, the title and lineClose
  lineClose,
  collectFailed,    // ... or this alone
  articlesUnit,     // the window caption while a run counts saved articles
  ended,            // added to the window caption when a run ends
  step1Heading,
  step2Heading,
  step3Heading,
  step4Heading,
  step5Heading,
  step6Heading,
  titleAddressLine,  // the step 4 test's address line, before the address
  bodyAddressLine,   // the step 5 test's address line, before the address
};

struct WordingRow {
  Wording wording;
  std::string_view utf8;
};

// clang-format off
inline constexpr std::array<WordingRow, 18> kWordings = {{
    {Wording::windowCaption, "拾穗 · 网页文章采集"},
    {Wording::startCaption, "开始采集"},
    {Wording::stopCaption, "停止采集"},
    {Wording::articleAddress, "文章地址："},
    {Wording::savedOpen, " 【采集成功："},
    {Wording::saveFailedOpen, " 【保存失败："},
    {Wording::lineClose, "】\r\n"},
    {Wording::collectFailed, " 【采集失败】\r\n"},
    {Wording::articlesUnit, " 篇"},
    {Wording::ended, " 【结束】"},
    {Wording::step1Heading, "\r\n【第①步】 源码返回文本如下\r\n\r\n"},
    {Wording::step2Heading, "\r\n【第②步】 筛选后文本如下\r\n\r\n"},
    {Wording::step3Heading, "\r\n【第③步】 筛选后链接如下\r\n\r\n"},
    {Wording::step4Heading, "\r\n【第④步】 提取标题如下\r\n\r\n"},
    {Wording::step5Heading, "\r\n【第⑤步】 提取后的正文如下\r\n\r\n"},
    {Wording::step6Heading, "\r\n【第⑥步】 筛选后的正文如下\r\n\r\n"},
    {Wording::titleAddressLine, "\r\n【当前测试的URL地址】 "},
    {Wording::bodyAddressLine, "\r\n【URL地址】 "},
}};
// clang-format on

constexpr std::string_view WordingUtf8(Wording wording) {
  return kWordings.at(static_cast<std::size_t>(wording)).utf8;
}

// The text in GBK, converted once.
const std::string& WordingGbk(Wording wording);

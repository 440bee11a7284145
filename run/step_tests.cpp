#include "run/step_tests.h"

#include <array>
#include <string>
#include <string_view>

#include "pipeline/text_cleaning.h"
#include "text/text_primitives.h"
#include "run/step_operations.h"
#include "text/gbk_codec.h"

namespace {

using Id = ControlId;

// The log's heading of a step: its title line, a line of 124 dashes, a blank line.
const std::string& Heading(int step) {
  static const std::array<std::string, 6> kHeadings = [] {
    constexpr std::array<std::string_view, 6> kTitlesUtf8 = {
        "\r\n【第①步】 源码返回文本如下\r\n\r\n", "\r\n【第②步】 筛选后文本如下\r\n\r\n",
        "\r\n【第③步】 筛选后链接如下\r\n\r\n",   "\r\n【第④步】 提取标题如下\r\n\r\n",
        "\r\n【第⑤步】 提取后的正文如下\r\n\r\n", "\r\n【第⑥步】 筛选后的正文如下\r\n\r\n",
    };
    std::array<std::string, 6> headings;
    for (std::size_t i = 0; i < headings.size(); ++i) {
      headings[i] = Utf8ToGbk(kTitlesUtf8[i]) + std::string(124, '-') + "\r\n\r\n";
    }
    return headings;
  }();
  return kHeadings.at(static_cast<std::size_t>(step - 1));
}

std::string TitleAddressLine(std::string_view address) {
  static const std::string kLead = Utf8ToGbk("\r\n【当前测试的URL地址】 ");
  return kLead + std::string(address) + "\r\n";
}

std::string BodyAddressLine(std::string_view address) {
  static const std::string kLead = Utf8ToGbk("\r\n【URL地址】 ");
  return kLead + std::string(address) + "\r\n";
}

// Fetches the first link's page for steps 4 and 5 after showing its address
// line. An address the fetcher completed replaces the first link. Returns
// false, with the address line shown empty, when there is no link.
bool FetchFirstLink(const StepTestContext& context, std::string (*addressLine)(std::string_view),
                    std::string& articleSource) {
  const TextList links = context.results.LinkList();
  if (links.empty()) {
    context.window.SetText(Id::编辑框_综合记录, addressLine(""));
    return false;
  }
  std::string address = links.front();
  context.window.SetText(Id::编辑框_综合记录, addressLine(address));
  articleSource = FetchPage(address, kFetchTimeLimitMs, context.abort);
  if (address != links.front()) context.results.SetFirstLink(address);
  return true;
}

}  // namespace

void ActivateStep(WindowOperations& window, int step) {
  for (int label = 1; label <= 6; ++label) window.SetTextColour(TestLabelOfStep(label), kIndicatorGray);
  window.SetEnabled(Id::按钮_采集, false);
  if (step < 6) {
    window.SetTextColour(TestLabelOfStep(step + 1), kIndicatorRed);
    window.SetVisible(TestLabelOfStep(step + 1), true);
  } else {
    window.SetEnabled(Id::按钮_采集, true);
  }
}

void TestStep1(const StepTestContext& context) {
  WindowOperations& window = context.window;
  const std::string urlTemplate = TrimUrlTemplate(window.GetText(Id::编辑框_翻页地址));
  std::string address = BuildPageAddress(urlTemplate, window.GetText(Id::编辑框_起始页号));
  std::string pageSource = FetchPage(address, kFetchTimeLimitMs, context.abort);
  window.SetText(Id::编辑框_综合记录, Heading(1) + pageSource);
  context.results.SetPageSource(std::move(pageSource));
  ActivateStep(window, 1);
}

void TestStep2(const StepTestContext& context) {
  WindowOperations& window = context.window;
  std::string linkRegion = CutLinkRegion(window, context.results.PageSource());
  window.SetText(Id::编辑框_综合记录, Heading(2) + linkRegion);
  context.results.SetLinkRegion(std::move(linkRegion));
  ActivateStep(window, 2);
}

void TestStep3(const StepTestContext& context) {
  WindowOperations& window = context.window;
  TextList links = ExtractLinksOfRegion(window, context.results.LinkRegion());
  std::string listing = Heading(3);
  for (const std::string& link : links) listing += link + "\r\n";
  const bool found = !links.empty();
  context.results.SetLinkList(std::move(links));
  window.SetText(Id::编辑框_综合记录, listing);
  if (found) ActivateStep(window, 3);
}

void TestStep4(const StepTestContext& context) {
  WindowOperations& window = context.window;
  std::string articleSource;
  if (!FetchFirstLink(context, TitleAddressLine, articleSource)) return;
  const std::string title = CutTitle(window, articleSource);
  window.AppendText(Id::编辑框_综合记录, Heading(4) + title);
  if (!title.empty()) ActivateStep(window, 4);
}

void TestStep5(const StepTestContext& context) {
  WindowOperations& window = context.window;
  std::string articleSource;
  if (!FetchFirstLink(context, BodyAddressLine, articleSource)) return;
  const std::string body = CutBody(window, articleSource);
  context.results.SetBodyPreview(body);
  window.AppendText(Id::编辑框_综合记录, Heading(5) + body);
  if (!body.empty()) ActivateStep(window, 5);
}

void TestStep6(const StepTestContext& context) {
  WindowOperations& window = context.window;
  std::string preview = context.results.BodyPreview();
  const std::string filtered = FilterBody(window, preview);
  context.results.SetBodyPreview(std::move(preview));
  window.SetText(Id::编辑框_综合记录, Heading(6) + TrimLineBreaks(filtered));
  ActivateStep(window, 6);
}

void RunStepTest(int step, const StepTestContext& context) {
  static constexpr std::array<void (*)(const StepTestContext&), 6> kTests = {TestStep1, TestStep2, TestStep3,
                                                                             TestStep4, TestStep5, TestStep6};
  kTests.at(static_cast<std::size_t>(step - 1))(context);
}

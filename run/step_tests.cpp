#include "run/step_tests.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "pipeline/text_cleaning.h"
#include "run/failure_reason.h"
#include "run/next_page_walk.h"
#include "run/off_thread_with_events.h"
#include "run/pages_joined_line.h"
#include "run/pause_with_events.h"
#include "run/read_setting.h"
#include "run/step_operations.h"
#include "run/wordings.h"
#include "text/gbk_codec.h"

namespace {

using Id = ControlId;

// The log's heading of a step: its title line, a line of 124 dashes, a blank line.
const std::string& Heading(int step) {
  static const std::array<std::string, 6> kHeadings = [] {
    constexpr std::array<Wording, 6> kTitles = {Wording::step1Heading, Wording::step2Heading, Wording::step3Heading,
                                                Wording::step4Heading, Wording::step5Heading, Wording::step6Heading};
    std::array<std::string, 6> headings;
    for (std::size_t i = 0; i < headings.size(); ++i) {
      headings[i] = WordingGbk(kTitles[i]) + std::string(124, '-') + "\r\n\r\n";
    }
    return headings;
  }();
  return kHeadings.at(static_cast<std::size_t>(step - 1));
}

// Fetches a step's page on a thread of its own, so a page that takes long
// never freezes the window: the window thread keeps serving its events until
// the page is in. Nothing when the fetch was aborted (the window is closing):
// the test then ends without touching the window or the results.
std::optional<FetchResult> FetchOffWindowThread(std::string& address, const StepTestContext& context) {
  const FetchOptions options = StepFetchOptions(context.window, context.abort);
  FetchResult page;
  RunOffThreadWithEvents([&] { page = FetchStepPage(address, options); });
  if (context.abort != nullptr && context.abort->IsAborted()) return std::nullopt;
  return page;
}

// The line a step test shows after the page when the page did not arrive
// with a status in 200–299; "" when it did.
std::string FetchFailureLine(const FetchResult& page) {
  if (page.Succeeded()) return {};
  return Utf8ToGbk(WordingFilled(Wording::stepFetchFailedLog, {FetchFailureText(page)}));
}

std::string AddressLine(Wording lead, std::string_view address) {
  return WordingGbk(lead) + std::string(address) + "\r\n";
}

// Fetches the first link's page for steps 4 and 5 after showing its address
// line, which it adds to `shown`. An address the fetcher completed replaces
// the first link. Nothing, with the address line shown empty, when there is no
// link, and nothing more when the fetch was aborted.
std::optional<FetchResult> FetchFirstLink(const StepTestContext& context, Wording addressLead, std::string& shown) {
  const TextList links = context.results.LinkList();
  std::string address = links.empty() ? std::string() : links.front();
  shown = AddressLine(addressLead, address);
  context.window.SetText(Id::编辑框_综合记录, shown);
  if (links.empty()) return std::nullopt;
  std::optional<FetchResult> articleSource = FetchOffWindowThread(address, context);
  if (articleSource && address != links.front()) context.results.SetFirstLink(address);
  return articleSource;
}

// The result of step 4 or 5 when FetchFirstLink brought no page: why, when
// step ③ left no link; nothing more when the fetch was aborted.
StepTestResult NoLinkOrAborted(const StepTestContext& context, StepTestResult result) {
  if (context.results.LinkList().empty()) result.why = WordingUtf8(Wording::stepNoLinkToTest);
  return result;
}

StepTestResult TestStep1(const StepTestContext& context) {
  WindowOperations& window = context.window;
  const std::string urlTemplate = ReadSetting(window, Setting::urlTemplate);
  const std::string startPage = ReadSetting(window, Setting::startPage);
  std::string address = ListingPageAddress(urlTemplate, startPage);
  std::optional<FetchResult> page = FetchOffWindowThread(address, context);
  if (!page) return {};
  StepTestResult result{.passed = page->Succeeded(),
                        .shown = Heading(1) + page->body + FetchFailureLine(*page),
                        .why = page->Succeeded() ? std::string() : FetchFailureText(*page)};
  window.SetText(Id::编辑框_综合记录, result.shown);
  if (result.passed) context.results.SetPageSource(std::move(page->body));
  return result;
}

StepTestResult TestStep2(const StepTestContext& context) {
  std::string linkRegion = CutLinkRegion(context.window, context.results.PageSource());
  StepTestResult result{.passed = true, .shown = Heading(2) + linkRegion};
  context.window.SetText(Id::编辑框_综合记录, result.shown);
  context.results.SetLinkRegion(std::move(linkRegion));
  return result;
}

StepTestResult TestStep3(const StepTestContext& context) {
  TextList links = ExtractLinksOfRegion(context.window, context.results.LinkRegion());
  StepTestResult result{.passed = !links.empty(),
                        .shown = Heading(3),
                        .why = links.empty() ? std::string(WordingUtf8(Wording::stepNoLinks)) : std::string()};
  for (const std::string& link : links) result.shown += link + "\r\n";
  context.results.SetLinkList(std::move(links));
  context.window.SetText(Id::编辑框_综合记录, result.shown);
  return result;
}

StepTestResult TestStep4(const StepTestContext& context) {
  StepTestResult result;
  const std::optional<FetchResult> page = FetchFirstLink(context, Wording::titleAddressLine, result.shown);
  if (!page) return NoLinkOrAborted(context, std::move(result));
  const std::string title = CutAndCleanTitle(context.window, page->body, nullptr);
  const std::string shownNow = Heading(4) + title + FetchFailureLine(*page);
  context.window.AppendText(Id::编辑框_综合记录, shownNow);
  result.shown += shownNow;
  result.passed = page->Succeeded() && !title.empty();
  result.why = !page->Succeeded() ? FetchFailureText(*page)
               : title.empty()    ? std::string(WordingUtf8(Wording::failTitleNotFound))
                                  : std::string();
  return result;
}

StepTestResult TestStep5(const StepTestContext& context) {
  StepTestResult result;
  const std::optional<FetchResult> page = FetchFirstLink(context, Wording::bodyAddressLine, result.shown);
  if (!page) return NoLinkOrAborted(context, std::move(result));
  JoinedBody joined;
  if (page->Succeeded()) {
    joined = CutAndJoinBody(
        context.window, context.results.LinkList().front(), page->body,
        [&context](std::string& next) -> std::optional<std::string> {
          PauseWithEvents(ReadIntegerSetting(context.window, Setting::delayMs));
          std::optional<FetchResult> nextPage = FetchOffWindowThread(next, context);
          if (!nextPage) return std::nullopt;
          return nextPage->Succeeded() ? std::move(nextPage->body) : std::string();
        },
        nullptr);
    if (context.abort != nullptr && context.abort->IsAborted()) return result;
    context.results.SetBodyPreview(joined.body);
  } else {
    joined.body = CutAndCleanBody(context.window, page->body, nullptr);  // shown, never passed
  }
  result.passed = page->Succeeded() && !joined.body.empty();
  result.why = !page->Succeeded()    ? FetchFailureText(*page)
               : joined.body.empty() ? std::string(WordingUtf8(Wording::failBodyNotFound))
                                     : std::string();
  std::string shownNow = Heading(5) + joined.body + FetchFailureLine(*page);
  if (joined.pages.ending != NextPageEnding::notFollowed) {
    shownNow +=
        Utf8ToGbk(WordingFilled(Wording::stepFivePagesLine, {std::to_string(joined.pages.read),
                                                             GbkToUtf8(NextPageEndingText(joined.pages.ending))}));
  }
  context.window.AppendText(Id::编辑框_综合记录, shownNow);
  result.shown += shownNow;
  return result;
}

StepTestResult TestStep6(const StepTestContext& context) {
  StepSixResult filtered = FilterBody(context.window, context.results.BodyPreview());
  context.results.SetBodyPreview(std::move(filtered.rulesApplied));
  StepTestResult result{.passed = true, .shown = Heading(6) + TrimLineBreaks(filtered.filtered)};
  context.window.SetText(Id::编辑框_综合记录, result.shown);
  return result;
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

void ResetStepIndicator(WindowOperations& window) {
  for (int label = 2; label <= 6; ++label) {
    window.SetTextColour(TestLabelOfStep(label), kIndicatorGray);
    window.SetVisible(TestLabelOfStep(label), false);
  }
  window.SetTextColour(TestLabelOfStep(1), kIndicatorRed);
  window.SetVisible(TestLabelOfStep(1), true);
  window.SetEnabled(Id::按钮_采集, false);
}

StepTestResult RunStepTest(int step, const StepTestContext& context) {
  static constexpr std::array<StepTestResult (*)(const StepTestContext&), 6> kTests = {TestStep1, TestStep2, TestStep3,
                                                                                       TestStep4, TestStep5, TestStep6};
  StepTestResult result = kTests.at(static_cast<std::size_t>(step - 1))(context);
  if (result.passed) ActivateStep(context.window, step);
  return result;
}

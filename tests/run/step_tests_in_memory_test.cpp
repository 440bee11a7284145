// The six step tests driven without a window: on the in-memory window against
// the sample news site, as a collector without widgets would run them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pipeline/text_cleaning.h"
#include "run/memory_window.h"
#include "run/step_tests.h"
#include "tests/support/raw_socket_server.h"
#include "tests/support/sample_site_expectations.h"
#include "tools/sample_site/sample_site.h"

namespace {

using enum ControlId;

std::string Log(MemoryWindow& window) { return window.Text(编辑框_综合记录); }

TEST(StepTestsInMemory, TheSixTestsFindWhatARunSavesForTheFirstArticle) {
  SampleSite site;
  ASSERT_TRUE(site.Start());
  MemoryWindow window;
  window.Text(编辑框_翻页地址) = site.ListingTemplate();
  StepResults results;
  const StepTestContext context{window, results};
  const std::string firstArticle = site.BaseUrl() + "/news/1.html";

  RunStepTest(1, context);
  EXPECT_FALSE(results.PageSource().empty());
  RunStepTest(2, context);
  EXPECT_FALSE(results.LinkRegion().empty());
  RunStepTest(3, context);
  ASSERT_FALSE(results.LinkList().empty());
  EXPECT_EQ(results.LinkList().front(), firstArticle);

  RunStepTest(4, context);
  EXPECT_EQ(Log(window), Gbk("\r\n【当前测试的URL地址】 ") + firstArticle + "\r\n" +
                             Gbk("\r\n【第④步】 提取标题如下\r\n\r\n") + std::string(124, '-') + "\r\n\r\n" +
                             Gbk(SampleTitle(1)));

  RunStepTest(5, context);
  RunStepTest(6, context);
  EXPECT_TRUE(Log(window).ends_with(TrimLineBreaks(SampleBody(NumberedLabel(1))))) << GbkToUtf8(Log(window));
  // After step 6 the collect button is the next thing to use.
  ASSERT_FALSE(window.calls.empty());
  EXPECT_EQ(window.calls.back(), (WindowCall{WindowCall::Kind::SetEnabled, 按钮_采集, ""}));
  EXPECT_EQ(site.RequestLog(), (std::vector<std::string>{"/news/?page=1", "/news/1.html", "/news/1.html"}));
}

// With no link, steps 4 and 5 show the address line without an address and fetch nothing.
TEST(StepTestsInMemory, WithoutALinkTheArticleStepsShowAnEmptyAddressAndStop) {
  MemoryWindow window;
  StepResults results;
  for (const int step : {4, 5}) {
    SCOPED_TRACE(step);
    window.calls.clear();
    RunStepTest(step, StepTestContext{window, results});
    const std::string lead = step == 4 ? "\r\n【当前测试的URL地址】 \r\n" : "\r\n【URL地址】 \r\n";
    EXPECT_EQ(Log(window), Gbk(lead));
    EXPECT_EQ(window.calls, (std::vector<WindowCall>{{WindowCall::Kind::SetText, 编辑框_综合记录, Gbk(lead)}}));
  }
}

// Each test returns whether it passed and what it showed; only a test that
// passed moves the indicator.
TEST(StepTestsInMemory, EachTestReturnsWhetherItPassedAndWhatItShowed) {
  SampleSite site;
  ASSERT_TRUE(site.Start());
  MemoryWindow window;
  window.Text(编辑框_翻页地址) = site.ListingTemplate();
  StepResults results;
  const StepTestContext context{window, results};
  for (int step = 1; step <= 6; ++step) {
    SCOPED_TRACE(step);
    const StepTestResult result = RunStepTest(step, context);
    EXPECT_TRUE(result.passed);
    EXPECT_EQ(result.shown, Log(window));
  }
  EXPECT_TRUE(window.Enabled(按钮_采集));

  window.Text(编辑框_标题左边) = Gbk("没有这个标记");
  window.calls.clear();
  const StepTestResult result = RunStepTest(4, context);
  EXPECT_FALSE(result.passed);
  EXPECT_EQ(result.shown, Log(window));
  EXPECT_TRUE(result.shown.ends_with(Gbk("\r\n【第④步】 提取标题如下\r\n\r\n") + std::string(124, '-') + "\r\n\r\n"))
      << GbkToUtf8(result.shown);
  for (const WindowCall& call : window.calls) {
    EXPECT_NE(call.kind, WindowCall::Kind::SetTextColour);
    EXPECT_NE(call.kind, WindowCall::Kind::SetEnabled);
  }
}

// A fetching step whose page is an error page, or that got nothing, shows
// what arrived, says why it did not pass, and leaves the indicator and the
// results where they were.
TEST(StepTestsInMemory, StepsOneAndFourDoNotPassOnAnErrorStatusOrARefusedConnection) {
  const std::string errorPage = "<div id=\"main_title\">NotFound</div>";
  RawSocketServer notFound(RawHttpStatusResponse("404 Not Found", "", errorPage), RawSocketServer::Ending::kClose);
  int closedPort = 0;
  {
    const RawSocketServer closed("", RawSocketServer::Ending::kClose);
    closedPort = closed.Port();
  }
  const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort);
  const std::string dashes = std::string(124, '-') + "\r\n\r\n";
  const struct {
    const char* name;
    int step;
    std::string base;
    std::string shown;  // UTF-8
  } cases[] = {
      {"step 1 on a 404", 1, notFound.Url(""),
       "\r\n【第①步】 源码返回文本如下\r\n\r\n" + dashes + errorPage + "\r\n【读取失败：HTTP 404，此步未通过】\r\n"},
      {"step 1 on a refused port", 1, refused,
       "\r\n【第①步】 源码返回文本如下\r\n\r\n" + dashes + "\r\n【读取失败：连接被拒绝，此步未通过】\r\n"},
      {"step 4 on a 404", 4, notFound.Url(""),
       "\r\n【当前测试的URL地址】 " + notFound.Url("/news/1.html") + "\r\n\r\n【第④步】 提取标题如下\r\n\r\n" + dashes +
           "NotFound\r\n【读取失败：HTTP 404，此步未通过】\r\n"},
      {"step 4 on a refused port", 4, refused,
       "\r\n【当前测试的URL地址】 " + refused + "/news/1.html\r\n\r\n【第④步】 提取标题如下\r\n\r\n" + dashes +
           "\r\n【读取失败：连接被拒绝，此步未通过】\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryWindow window;
    window.Text(编辑框_翻页地址) = c.base + "/news/?page=(*)";
    StepResults results;
    results.SetLinkList({c.base + "/news/1.html"});
    const StepTestResult result = RunStepTest(c.step, StepTestContext{window, results});
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(GbkToUtf8(result.shown), c.shown);
    EXPECT_EQ(result.shown, Log(window));
    EXPECT_FALSE(window.Shown(TestLabelOfStep(c.step + 1)));  // the indicator did not move
    EXPECT_EQ(results.PageSource(), "");
  }
}

}  // namespace

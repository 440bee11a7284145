// A step test whose page never ends: the window keeps answering while it
// fetches, ignores clicks that would start another handler inside it, shows
// the busy cursor, and a close ends the program at once.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <atomic>
#include <optional>
#include <thread>

#include "run/step_tests.h"
#include "tests/support/short_fetch_deadline.h"
#include "tests/ui/window_fixture.h"

namespace {

using namespace std::chrono_literals;
using Id = ControlId;

std::string Heading(std::string_view titleUtf8) {
  return Gbk("\r\n" + std::string(titleUtf8) + "\r\n\r\n") + std::string(124, '-') + "\r\n\r\n";
}

class StepTestUnderWayTest : public WindowTest {
 protected:
  StepTestUnderWayTest() : WindowTest(SampleSiteOptions{.trickle = 200ms}) {}

  // Step `step` (1 or 4) set up to fetch the article that trickles for ever.
  Id TrickleTest(int step) {
    if (step == 1) {
      Window().SetText(Id::编辑框_翻页地址, Address("/news/trickle.html?page=(*)"));
    } else {
      results_.SetLinkList({Address("/news/trickle.html")});
      Window().SetVisible(Id::标签_测试4, true);
    }
    return TestLabelOfStep(step);
  }

  std::size_t TrickleRequests() const {
    std::size_t requests = 0;
    for (const std::string& target : site_.RequestLog()) requests += target.starts_with("/news/trickle.html") ? 1 : 0;
    return requests;
  }

  // Runs `during` on the window thread once the trickling page is being fetched.
  void WhenTheTrickleIsUnderWay(const std::function<void()>& during) {
    auto* poll = new QTimer(window_.get());
    QObject::connect(poll, &QTimer::timeout, window_.get(), [this, poll, during, before = TrickleRequests()] {
      if (TrickleRequests() == before) return;
      poll->deleteLater();
      poll->stop();
      during();
    });
    poll->start(5);
  }
};

// The window repaints on timers and serves a worker's requests while the page
// trickles; the deadline ends the fetch and the test shows what a page that
// could not be fetched shows.
TEST_F(StepTestUnderWayTest, APageThatNeverEndsLeavesTheWindowAnsweringUntilTheDeadline) {
  const ShortFetchDeadline deadline(2s);
  for (const int step : {1, 4}) {
    SCOPED_TRACE(step);
    const Id label = TrickleTest(step);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(50);
    std::atomic<bool> clickReturned = false;
    std::atomic<bool> servedDuringTheTest = false;
    std::atomic<bool> workerDone = false;
    std::thread worker([&, before = TrickleRequests()] {
      for (int i = 0; i < 3000 && TrickleRequests() == before; ++i) std::this_thread::sleep_for(5ms);
      const bool answered = Window().GetText(Id::编辑框_目标页号) == "10";
      servedDuringTheTest = answered && !clickReturned.load();
      workerDone = true;
    });

    QElapsedTimer clock;
    clock.start();
    Click(label);
    clickReturned = true;
    const qint64 took = clock.elapsed();
    const int ticksDuringTheTest = ticks;
    ASSERT_TRUE(WaitUntil([&] { return workerDone.load(); }));
    worker.join();

    EXPECT_GE(took, 1900);  // the page never ends: only the deadline ended it
    EXPECT_LT(took, 30000);
    EXPECT_GE(ticksDuringTheTest, 2);
    EXPECT_TRUE(servedDuringTheTest);
    // A page cut off at the deadline is no page: the test says so and does not pass.
    const std::string timedOut = Gbk("\r\n【读取失败：超时，此步未通过】\r\n");
    if (step == 1) {
      EXPECT_EQ(Log(), Heading("【第①步】 源码返回文本如下") + timedOut);
      EXPECT_FALSE(Shown(Id::标签_测试2));
    } else {
      EXPECT_EQ(Log(), Gbk("\r\n【当前测试的URL地址】 ") + Address("/news/trickle.html") + "\r\n" +
                           Heading("【第④步】 提取标题如下") + timedOut);
      EXPECT_FALSE(Shown(Id::标签_测试5));
    }
  }
}

// Every click that would start a handler inside the test is ignored: labels,
// the collect and copy buttons, 自动识别, opening a rules file. The test then ends as it would alone.
TEST_F(StepTestUnderWayTest, ClicksDuringATestChangeNothingAndTheCursorIsBusy) {
  const ShortFetchDeadline deadline(2s);
  const Id label = TrickleTest(4);
  for (int step = 1; step <= 6; ++step) Window().SetVisible(TestLabelOfStep(step), true);
  MakeReady();
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  std::optional<Qt::CursorShape> cursorDuringTheTest;
  std::string logDuringTheTest;
  const std::filesystem::path rules = home_.Path() / "other.rules.json";
  WhenTheTrickleIsUnderWay([&] {
    if (QGuiApplication::overrideCursor() != nullptr) cursorDuringTheTest = QGuiApplication::overrideCursor()->shape();
    for (const Id other : {Id::标签_测试1, Id::标签_测试4, Id::标签_测试6, Id::按钮_采集}) Click(other);
    Click(WidgetId::按钮_复制换页替换符);
    for (QAction* action : Window().findChildren<QAction*>()) {
      if (action->text() == QStringLiteral("自动识别")) action->trigger();
    }
    WriteBytes(rules, R"({"format": "gleaner-rules", "version": 1, "startPage": "9"})");
    EXPECT_FALSE(Window().OpenRulesFile(rules));
    logDuringTheTest = Log();
  });
  Click(label);

  const std::string addressLine = Gbk("\r\n【当前测试的URL地址】 ") + Address("/news/trickle.html") + "\r\n";
  EXPECT_EQ(cursorDuringTheTest, Qt::BusyCursor);
  EXPECT_EQ(logDuringTheTest, addressLine);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(Log(), addressLine + Heading("【第④步】 提取标题如下") + Gbk("\r\n【读取失败：超时，此步未通过】\r\n"));
  EXPECT_EQ(site_.RequestLog(), std::vector<std::string>{"/news/trickle.html"});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
  EXPECT_EQ(Text(Id::按钮_采集), Gbk("开始采集"));
  EXPECT_EQ(results_.LinkList(), TextList{Address("/news/trickle.html")});
  EXPECT_TRUE(results_.PageSource().empty());
  EXPECT_TRUE(results_.BodyPreview().empty());
  EXPECT_FALSE(std::filesystem::exists(OutputFolder()));
  EXPECT_EQ(Text(Id::编辑框_起始页号), "1");  // the rules file was not opened
}

// Closing the window while a step test fetches ends the application's event
// loop with code 0, the fetch cut short rather than left to its deadline, and
// the test leaves the window as it was.
TEST_F(StepTestUnderWayTest, ClosingDuringATestEndsTheProgramAtOnce) {
  for (const int step : {1, 4}) {
    SCOPED_TRACE(step);
    const Id label = TrickleTest(step);
    std::string logAtClose;
    QElapsedTimer sinceClose;
    QTimer::singleShot(0, window_.get(), [&] { Click(label); });
    WhenTheTrickleIsUnderWay([&] {
      logAtClose = Log();
      sinceClose.start();
      window_->close();
    });
    EXPECT_EQ(ExecUntilQuit(), 0);
    EXPECT_LT(sinceClose.elapsed(), 30000);  // the page never ends: the close cut its fetch short
    EXPECT_FALSE(window_->isVisible());
    // Nothing after the fetch: step 4 had shown its address line before it.
    EXPECT_EQ(Log(), step == 1 ? "" : Gbk("\r\n【当前测试的URL地址】 ") + Address("/news/trickle.html") + "\r\n");
    EXPECT_EQ(logAtClose, Log());
    EXPECT_EQ(Shown(TestLabelOfStep(step + 1)), false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // A fresh window for the next step.
    window_ = std::make_unique<MainWindow>(results_);
    window_->show();
  }
}

}  // namespace

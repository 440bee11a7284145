// The collect button on the sample site: a whole run with its files, log and
// captions, the button's states while starting and stopping, closing the window
// during a run, and step tests clicked while a run goes on.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "tests/support/system_reasons.h"
#include "tests/ui/window_fixture.h"
#include "ui/log_view.h"

namespace {

using namespace std::chrono_literals;
using Id = ControlId;

struct ButtonSeen {
  bool taken = false;
  std::string caption;
  bool enabled = false;
};

// The files of the first listing page's articles (4 and 5 share a title).
std::map<std::string, std::string> PageOneFiles() {
  std::map<std::string, std::string> files;
  for (int n = 1; n <= 5; ++n) files[SampleFileName(n)] = SampleBody(NumberedLabel(n));
  return files;
}

bool Contains(const std::vector<std::string>& requests, const std::string& target) {
  return std::find(requests.begin(), requests.end(), target) != requests.end();
}

// The window on a sample site whose slow article stalls for `StallMs` before it
// answers and, with `TrickleMs`, whose page 1 lists an article that trickles for ever.
template <int StallMs, int TrickleMs = 0>
class CollectButtonFixture : public WindowTest {
 protected:
  CollectButtonFixture()
      : WindowTest(SampleSiteOptions{.stall = std::chrono::milliseconds(StallMs),
                                     .trickle = std::chrono::milliseconds(TrickleMs)}) {}

  // The button as it is `delay` from now, while a handler may be in its pause.
  std::shared_ptr<ButtonSeen> SeeButtonAfter(std::chrono::milliseconds delay) {
    auto seen = std::make_shared<ButtonSeen>();
    QTimer::singleShot(delay, window_.get(), [this, seen] {
      *seen = {true, Text(Id::按钮_采集), Enabled(Id::按钮_采集)};
    });
    return seen;
  }

  bool SlowArticleRequested() { return Contains(site_.RequestLog(), "/news/slow.html"); }
};

using CollectButtonTest = CollectButtonFixture<0>;
using SlowArticleSiteTest = CollectButtonFixture<1500>;
using StallingSiteTest = CollectButtonFixture<5'000>;
using VeryStallingSiteTest = CollectButtonFixture<120'000>;
using TricklingSiteTest = CollectButtonFixture<0, 200>;

TEST_F(SlowArticleSiteTest, AWholeRunSavesEveryArticleAndReportsIt) {
  for (const Id label :
       {Id::标签_测试1, Id::标签_测试2, Id::标签_测试3, Id::标签_测试4, Id::标签_测试5, Id::标签_测试6}) {
    Click(label);
  }
  ASSERT_TRUE(Enabled(Id::按钮_采集));
  Window().SetText(Id::编辑框_目标页号, "2");

  const auto starting = SeeButtonAfter(300ms);
  ClickCollect();
  ASSERT_TRUE(starting->taken);
  EXPECT_EQ(starting->caption, Gbk("开始采集"));
  EXPECT_FALSE(starting->enabled);
  // The slow article keeps the run going past the first second.
  EXPECT_EQ(Text(Id::按钮_采集), Gbk("停止采集"));
  EXPECT_TRUE(Enabled(Id::按钮_采集));

  ASSERT_TRUE(WaitUntil([&] { return RunEnded(); }));
  EXPECT_EQ(Text(Id::主窗口), Gbk("11 篇 【结束】"));
  EXPECT_EQ(Text(Id::按钮_采集), Gbk("开始采集"));
  EXPECT_TRUE(Enabled(Id::按钮_采集));

  const auto articleAddress = [&](int n) { return Address("/news/" + std::to_string(n) + ".html"); };
  std::string log;
  for (int n = 1; n <= 5; ++n) log += SampleSavedLine(articleAddress(n), n);
  log += MissingLine(Address("/news/missing.html")) + SavedLine(Address("/news/slow.html"), "很慢的新闻");
  for (int n = 6; n <= 10; ++n) log += SampleSavedLine(articleAddress(n), n);
  EXPECT_EQ(Log(), FolderLine(OutputFolder()) + log + SummaryLine(11, 1, 0, OutputFolder()));

  std::map<std::string, std::string> files = PageOneFiles();
  files["很慢的新闻.txt"] = SampleBody("很慢的新闻");
  for (int n = 6; n <= 10; ++n) files[SampleFileName(n)] = SampleBody(NumberedLabel(n));
  EXPECT_EQ(FilesIn(OutputFolder()), files);
}

TEST_F(CollectButtonTest, AnEmptyPageRangeEndsWithinTheFirstSecond) {
  Window().SetText(Id::编辑框_起始页号, "5");
  Window().SetText(Id::编辑框_目标页号, "1");
  MakeReady();
  ClickCollect();
  EXPECT_EQ(Text(Id::按钮_采集), Gbk("开始采集"));
  EXPECT_TRUE(Enabled(Id::按钮_采集));
  EXPECT_EQ(Text(Id::主窗口), Gbk("拾穗 · 网页文章采集 【结束】"));
  EXPECT_TRUE(site_.RequestLog().empty());
  EXPECT_TRUE(std::filesystem::is_directory(OutputFolder()));
}

// The trickling article never ends: only a stop that cuts its fetch short ends
// the run, and the button is back long before the fetch's deadline.
TEST_F(TricklingSiteTest, StoppingCutsTheFetchUnderWayShortAndWritesNothingOfIt) {
  MakeReady();
  ClickCollect();
  ASSERT_EQ(Text(Id::按钮_采集), Gbk("停止采集"));
  ASSERT_TRUE(WaitUntil([&] { return Contains(site_.RequestLog(), "/news/trickle.html"); }));

  QElapsedTimer clock;
  clock.start();
  ClickCollect();  // returns once the button is back
  EXPECT_LT(clock.elapsed(), 30000);
  EXPECT_EQ(Text(Id::按钮_采集), Gbk("开始采集"));
  EXPECT_TRUE(Enabled(Id::按钮_采集));

  // The article under way failed and left no file; nothing after it was started.
  EXPECT_EQ(Text(Id::主窗口), Gbk("5 篇"));
  EXPECT_TRUE(Log().ends_with(Gbk("trickle.html 【采集失败】已停止\r\n")));
  EXPECT_FALSE(Contains(site_.RequestLog(), "/news/?page=2"));
  EXPECT_EQ(FilesIn(OutputFolder()), PageOneFiles());
}

TEST_F(VeryStallingSiteTest, ClosingTheWindowDuringARunCutsTheFetchShortAndEndsTheLoop) {
  MakeReady();
  ClickCollect();
  ASSERT_TRUE(WaitUntil([&] { return SlowArticleRequested(); }));

  QElapsedTimer clock;
  clock.start();
  QTimer::singleShot(0, window_.get(), [this] { window_->close(); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_LT(clock.elapsed(), 30000);  // the stall is 120 s: the fetch was aborted

  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(Log().ends_with(Gbk("slow.html 【采集失败】已停止\r\n")));
  EXPECT_FALSE(Contains(site_.RequestLog(), "/news/?page=2"));
  EXPECT_EQ(FilesIn(OutputFolder()), PageOneFiles());  // and no temporary file
}

TEST_F(VeryStallingSiteTest, ClosingDuringTheStartPauseLeavesTheHandlerAWholeWindow) {
  MakeReady();
  QElapsedTimer clock;
  clock.start();
  QTimer::singleShot(300ms, window_.get(), [this] { window_->close(); });
  ClickCollect();  // returns after its pause, the window closed meanwhile
  EXPECT_LT(clock.elapsed(), 30000);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(Contains(site_.RequestLog(), "/news/?page=2"));
  // The window still answers, and a second click starts nothing.
  const std::size_t requests = site_.RequestLog().size();
  Window().SetText(Id::按钮_采集, Gbk("开始采集"));
  Window().SetEnabled(Id::按钮_采集, true);
  ClickCollect();
  EXPECT_EQ(site_.RequestLog().size(), requests);
}

TEST_F(CollectButtonTest, AStepTestDuringARunLeavesTheRunItsOwnLinks) {
  Window().SetVisible(Id::标签_测试3, true);
  auto* log = static_cast<LogView*>(Window().Control(Id::编辑框_综合记录));
  bool clicked = false;
  // While the run reports its first article, step 3 is tested with words that
  // match no link: the shared list becomes empty, the run's own copy does not.
  QObject::connect(log, &LogView::TextChanged, window_.get(), [&] {
    if (clicked || !Log().starts_with(FolderLine(OutputFolder()) + Gbk("文章地址："))) return;
    clicked = true;
    Window().SetText(Id::编辑框_包含字符, "no-such-word");
    Click(Id::标签_测试3);
  });
  MakeReady();
  ClickCollect();
  ASSERT_TRUE(WaitUntil([&] { return RunEnded(); }));
  ASSERT_TRUE(clicked);
  EXPECT_TRUE(results_.LinkList().empty());
  for (const char* path :
       {"/news/1.html", "/news/2.html", "/news/3.html", "/news/4.html", "/news/5.html", "/news/missing.html"}) {
    EXPECT_TRUE(Contains(site_.RequestLog(), path)) << path;
  }
  EXPECT_EQ(Text(Id::主窗口), Gbk("5 篇 【结束】"));
}

TEST_F(StallingSiteTest, AStepTestDuringARunLocksTheStopButtonUntilStepSix) {
  MakeReady();
  ClickCollect();
  ASSERT_EQ(Text(Id::按钮_采集), Gbk("停止采集"));
  Click(Id::标签_测试1);
  EXPECT_EQ(Text(Id::按钮_采集), Gbk("停止采集"));
  EXPECT_FALSE(Enabled(Id::按钮_采集));
  Window().SetVisible(Id::标签_测试6, true);
  Click(Id::标签_测试6);
  EXPECT_TRUE(Enabled(Id::按钮_采集));
  ClickCollect();
  EXPECT_EQ(Text(Id::按钮_采集), Gbk("开始采集"));
}

TEST_F(CollectButtonTest, ArticlesThatCannotBeSavedAreReportedAndNotCounted) {
  // A folder where each article file of page 1 should go.
  for (int n = 1; n <= 4; ++n) std::filesystem::create_directories(OutputFolder() / PathFromUtf8(SampleFileName(n)));
  Window().SetText(Id::编辑框_目标页号, "1");
  MakeReady();
  ClickCollect();
  ASSERT_TRUE(WaitUntil([&] { return RunEnded(); }));
  const std::string log = Log();
  EXPECT_NE(log.find(SaveFailedLine(Address("/news/1.html"), SampleTitle(1), WritingOverAFolderReason())),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find(Gbk("采集成功")), std::string::npos);
  EXPECT_EQ(Text(Id::主窗口), Gbk("拾穗 · 网页文章采集 【结束】"));
}

}  // namespace

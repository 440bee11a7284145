// The collect button on the sample site: a whole run with its files, log and
// captions, the button's states while starting and stopping, closing the window
// during a run, and step tests clicked while a run goes on.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "tests/ui/window_fixture.h"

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
  return {{"问答：AB？.txt", SavedBody("第1篇新闻")},
          {"第2篇新闻（UTF-8）.txt", SavedBody("第2篇新闻")},
          {"第3篇新闻（meta）.txt", SavedBody("第3篇新闻")},
          {"重复的标题.txt", SavedBody("第5篇新闻")}};
}

bool Contains(const std::vector<std::string>& requests, const std::string& target) {
  return std::find(requests.begin(), requests.end(), target) != requests.end();
}

class CollectButtonTest : public WindowTest {
 protected:
  explicit CollectButtonTest(std::chrono::milliseconds stall = 0ms) : WindowTest(SampleSiteOptions{.stall = stall}) {}
  explicit CollectButtonTest(SampleSiteOptions siteOptions) : WindowTest(siteOptions) {}

  std::filesystem::path OutputFolder() const { return Desktop() / "TXT"; }

  // The button as it is `delay` from now, while a handler may be in its pause.
  std::shared_ptr<ButtonSeen> SeeButtonAfter(std::chrono::milliseconds delay) {
    auto seen = std::make_shared<ButtonSeen>();
    QTimer::singleShot(delay, window_.get(), [this, seen] {
      *seen = {true, Text(Id::按钮_采集), Enabled(Id::按钮_采集)};
    });
    return seen;
  }

  void ClickCollect() { Click(Id::按钮_采集); }
  // As after a step 6 test: the button can be clicked.
  void MakeReady() { Window().SetEnabled(Id::按钮_采集, true); }

  bool RunEnded() { return Text(Id::主窗口).ends_with(Gbk(" 【结束】")); }

  bool SlowArticleRequested() { return Contains(site_.RequestLog(), "/news/slow.html"); }
};

class StallingSiteTest : public CollectButtonTest {
 protected:
  StallingSiteTest() : CollectButtonTest(5s) {}
};

class TricklingSiteTest : public CollectButtonTest {
 protected:
  TricklingSiteTest() : CollectButtonTest(SampleSiteOptions{.trickle = 200ms}) {}
};

class VeryStallingSiteTest : public CollectButtonTest {
 protected:
  VeryStallingSiteTest() : CollectButtonTest(120s) {}
};

class SlowArticleSiteTest : public CollectButtonTest {
 protected:
  SlowArticleSiteTest() : CollectButtonTest(1500ms) {}
};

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

  struct Article {
    std::string path;
    std::string titleUtf8;  // "" when it fails
  };
  const Article articles[] = {
      {"/news/1.html", "问答：AB？"},    {"/news/2.html", "第2篇新闻（UTF-8）"}, {"/news/3.html", "第3篇新闻（meta）"},
      {"/news/4.html", "重复的标题"},    {"/news/5.html", "重复的标题"},         {"/news/missing.html", ""},
      {"/news/slow.html", "很慢的新闻"}, {"/news/6.html", "第6篇新闻"},          {"/news/7.html", "第7篇新闻"},
      {"/news/8.html", "第8篇新闻"},     {"/news/9.html", "第9篇新闻"},          {"/news/10.html", "第10篇新闻"},
  };
  std::string log;
  for (const Article& article : articles) {
    log += Gbk("文章地址：") + Base() + article.path +
           (article.titleUtf8.empty() ? Gbk(" 【采集失败】\r\n") : Gbk(" 【采集成功：" + article.titleUtf8 + "】\r\n"));
  }
  EXPECT_EQ(Log(), log);

  std::map<std::string, std::string> files = PageOneFiles();
  files["很慢的新闻.txt"] = SavedBody("很慢的新闻");
  for (int n = 6; n <= 10; ++n) {
    const std::string label = "第" + std::to_string(n) + "篇新闻";
    files[label + ".txt"] = SavedBody(label);
  }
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
// the run, and the button is back within a second of the click.
TEST_F(TricklingSiteTest, StoppingCutsTheFetchUnderWayShortAndWritesNothingOfIt) {
  MakeReady();
  ClickCollect();
  ASSERT_EQ(Text(Id::按钮_采集), Gbk("停止采集"));
  ASSERT_TRUE(WaitUntil([&] { return Contains(site_.RequestLog(), "/news/trickle.html"); }));

  QElapsedTimer clock;
  clock.start();
  ClickCollect();  // returns once the button is back
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_EQ(Text(Id::按钮_采集), Gbk("开始采集"));
  EXPECT_TRUE(Enabled(Id::按钮_采集));

  // The article under way failed and left no file; nothing after it was started.
  EXPECT_EQ(Text(Id::主窗口), Gbk("5 篇"));
  EXPECT_TRUE(Log().ends_with(Gbk("trickle.html 【采集失败】\r\n")));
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
  EXPECT_TRUE(Log().ends_with(Gbk("slow.html 【采集失败】\r\n")));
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
  auto* log = static_cast<QPlainTextEdit*>(Window().Control(Id::编辑框_综合记录));
  bool clicked = false;
  // While the run reports its first article, step 3 is tested with words that
  // match no link: the shared list becomes empty, the run's own copy does not.
  QObject::connect(log, &QPlainTextEdit::textChanged, window_.get(), [&] {
    if (clicked || !Log().starts_with(Gbk("文章地址："))) return;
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
  std::ofstream(Desktop() / "blocker") << "a file where the output folder should be";
  Window().SetText(Id::编辑框_输出目录, "blocker");
  Window().SetText(Id::编辑框_目标页号, "1");
  MakeReady();
  ClickCollect();
  ASSERT_TRUE(WaitUntil([&] { return RunEnded(); }));
  const std::string log = Log();
  EXPECT_NE(log.find(Gbk("文章地址：") + Base() + "/news/1.html" + Gbk(" 【保存失败：问答：AB？】\r\n")),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find(Gbk("采集成功")), std::string::npos);
  EXPECT_EQ(Text(Id::主窗口), Gbk("拾穗 · 网页文章采集 【结束】"));
}

}  // namespace

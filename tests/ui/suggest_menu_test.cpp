// 规则 → 自动识别 in the window on the sample site: the suggested rules pass
// the six step tests and collect what the sample rules file collects; a part
// that cannot be decided keeps its boxes; a close ends it at once; a run refuses it.
#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QTimer>
#include <array>

#include "rules/rules_file.h"
#include "run/step_tests.h"
#include "tests/ui/window_fixture.h"

namespace {

using namespace std::chrono_literals;
using Id = ControlId;
namespace fs = std::filesystem;

constexpr std::array<Id, 10> kSuggestedBoxes = {
    Id::编辑框_区域左边, Id::编辑框_区域右边, Id::编辑框_链接前缀, Id::编辑框_链接后缀, Id::编辑框_包含字符,
    Id::编辑框_排除字符, Id::编辑框_标题左边, Id::编辑框_标题右边, Id::编辑框_正文左边, Id::编辑框_正文右边};

class SuggestMenuTest : public WindowTest {
 protected:
  explicit SuggestMenuTest(SampleSiteOptions options = {}) : WindowTest(options) {}

  QAction* SuggestAction() {
    for (QAction* action : Window().findChildren<QAction*>()) {
      if (action->text() == QStringLiteral("自动识别")) return action;
    }
    return nullptr;
  }

  void Suggest() {
    QAction* action = SuggestAction();
    ASSERT_NE(action, nullptr);
    action->trigger();
  }

  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const Id box : kSuggestedBoxes) texts.push_back(Text(box));
    return texts;
  }

  void TestTheSixSteps() {
    for (int step = 1; step <= 6; ++step) Click(TestLabelOfStep(step));
  }

  // Starts a run and waits until it has ended; the files it wrote.
  std::map<std::string, std::string> Collect() {
    EXPECT_TRUE(Enabled(Id::按钮_采集));
    ClickCollect();
    EXPECT_TRUE(WaitUntil([&] { return Text(Id::按钮_采集) == Gbk("开始采集"); }, 120s));
    return FilesIn(OutputFolder());
  }

  void ExpectIndicatorAtStepOne() {
    EXPECT_EQ(Colour(Id::标签_测试1), kIndicatorRed);
    for (int step = 2; step <= 6; ++step) EXPECT_FALSE(Shown(TestLabelOfStep(step))) << step;
    EXPECT_FALSE(Enabled(Id::按钮_采集));
  }
};

TEST_F(SuggestMenuTest, SuggestedRulesCollectWhatTheSampleRulesFileCollects) {
  ASSERT_NE(SuggestAction(), nullptr);
  EXPECT_EQ(SuggestAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
  // Tested as far as step 6 before: 自动识别 puts the indicator back at step 1.
  TestTheSixSteps();
  ASSERT_TRUE(Enabled(Id::按钮_采集));
  const std::size_t requestsBefore = site_.RequestLog().size();
  Window().SetText(Id::编辑框_输出目录, "自动");

  Suggest();
  const std::string log = Log();
  // One progress line per page fetched: two listing pages and the five articles of the first.
  std::size_t progressLines = 0;
  for (std::size_t at = log.find(Gbk("自动识别：读取 ")); at != std::string::npos;
       at = log.find(Gbk("自动识别：读取 "), at + 1)) {
    ++progressLines;
  }
  EXPECT_EQ(progressLines, site_.RequestLog().size() - requestsBefore);
  EXPECT_EQ(progressLines, 7u);
  EXPECT_NE(log.find(Gbk("自动识别：第一篇文章的标题：")), std::string::npos) << GbkToUtf8(log);
  EXPECT_TRUE(log.ends_with(Gbk("【自动识别完成：第②到第⑤步和第⑥步的替换规则已填好，请从第①步起逐步测试】\r\n")))
      << GbkToUtf8(log);
  ExpectIndicatorAtStepOne();
  // Step 6 starts from the lines every body repeats, removed.
  EXPECT_EQ(GbkToUtf8(Text(Id::编辑框_欲替换文本)), "热线电话：13812345678\r\n来源：微软 www.sample-news.cn");
  EXPECT_EQ(Text(Id::编辑框_待替换文本), "");
  EXPECT_EQ(Text(Id::编辑框_输出目录), "自动");

  // Steps 2 to 5 collect what the hand-written rules collect, under their step 6.
  RulesReading sample = ReadRulesFile(fs::path(GLEANER_SOURCE_DIR) / "tools/sample_site/sample-news.rules.json");
  ASSERT_TRUE(sample) << sample.Problem();
  Window().SetText(Id::编辑框_欲替换文本, (*sample)[Setting::findLines]->text);
  Window().SetText(Id::编辑框_待替换文本, (*sample)[Setting::replaceLines]->text);
  Window().SetText(Id::编辑框_输出目录, "TXT");
  TestTheSixSteps();
  const std::map<std::string, std::string> suggested = Collect();
  fs::remove_all(OutputFolder());

  (*sample)[Setting::urlTemplate] = SettingValue{.text = site_.ListingTemplate()};
  const fs::path rules = home_.Path() / "sample.rules.json";
  ASSERT_TRUE(WriteRulesFile(rules, *sample));
  ASSERT_TRUE(Window().OpenRulesFile(rules));
  TestTheSixSteps();
  const std::map<std::string, std::string> byHand = Collect();

  EXPECT_EQ(byHand.size(), 50u);
  EXPECT_EQ(suggested, byHand);
}

// A listing page without links: no part can be decided, every box of the
// steps is emptied (no earlier rule passes for an answer), and the log says
// which part failed and why, and which boxes were left empty.
TEST_F(SuggestMenuTest, APartThatCannotBeDecidedIsLeftEmptyAndTheLogNamesIt) {
  Window().SetText(Id::编辑框_翻页地址, Address("/news/missing.html?page=(*)"));
  Window().SetText(Id::编辑框_标题左边, "<h9>");
  Window().SetVisible(Id::标签_测试2, true);

  Suggest();
  EXPECT_EQ(Boxes(), std::vector<std::string>(kSuggestedBoxes.size()));
  EXPECT_EQ(Text(Id::编辑框_欲替换文本), "");
  const std::string log = Log();
  EXPECT_NE(log.find(Gbk("链接：第一页没有链接")), std::string::npos) << GbkToUtf8(log);
  EXPECT_NE(log.find(Gbk("自动识别：未能识别链接、标题、正文，这些规则框已留空，没有沿用原来的规则\r\n")),
            std::string::npos)
      << GbkToUtf8(log);
  EXPECT_TRUE(log.ends_with(
      Gbk("【自动识别未全部完成：未识别的部分已留空，不确定的部分已填好但要核对，请从第①步起逐步测试】\r\n")))
      << GbkToUtf8(log);
  ExpectIndicatorAtStepOne();
}

class SuggestOnATricklingSiteTest : public SuggestMenuTest {
 protected:
  SuggestOnATricklingSiteTest() : SuggestMenuTest(SampleSiteOptions{.trickle = 200ms}) {}
};

// The first listing page never ends: closing the window ends the loop at once
// with code 0, and nothing is filled in.
TEST_F(SuggestOnATricklingSiteTest, ClosingWhileItFetchesEndsTheProgramAtOnce) {
  Window().SetText(Id::编辑框_翻页地址, Address("/news/trickle.html?page=(*)"));
  const std::vector<std::string> before = Boxes();
  QElapsedTimer sinceClose;
  QTimer::singleShot(0, window_.get(), [&] { Suggest(); });
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, window_.get(), [&] {
    if (site_.RequestLog().empty() || sinceClose.isValid()) return;
    sinceClose.start();
    window_->close();
  });
  poll.start(5);
  EXPECT_EQ(ExecUntilQuit(), 0);
  EXPECT_LT(sinceClose.elapsed(), 30000);  // the page never ends: the close cut its fetch short
  EXPECT_EQ(Boxes(), before);
  EXPECT_EQ(Log(), Gbk("\r\n【自动识别：读取第①步的列表页和其中的文章】\r\n"));
}

class SuggestDuringARunTest : public SuggestMenuTest {
 protected:
  SuggestDuringARunTest() : SuggestMenuTest(SampleSiteOptions{.stall = 120s}) {}
};

TEST_F(SuggestDuringARunTest, IsRefusedWhileARunIsGoing) {
  MakeReady();
  ClickCollect();
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<std::string> requests = site_.RequestLog();
    return std::find(requests.begin(), requests.end(), "/news/slow.html") != requests.end();
  }));
  const std::vector<std::string> before = Boxes();
  const std::size_t requests = site_.RequestLog().size();
  Suggest();
  EXPECT_TRUE(Log().ends_with(Gbk("\r\n【正在采集，不能自动识别；请先停止采集】\r\n"))) << GbkToUtf8(Log());
  EXPECT_EQ(site_.RequestLog().size(), requests);
  EXPECT_EQ(Boxes(), before);
  ClickCollect();  // stops the run
}

}  // namespace

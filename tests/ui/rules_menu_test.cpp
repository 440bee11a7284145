// Rules files in the real window: saving and opening through the 规则 menu,
// what a broken file leaves (nothing changed, a clear line in the log), the
// step indicator after opening, opening during a run, dropped files, the list
// of recent files, and the sample site's rules file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "rules/rules_file.h"
#include "run/step_tests.h"
#include "run/wordings.h"
#include "tests/support/system_reasons.h"
#include "tests/ui/window_fixture.h"
#include "text/gbk_codec.h"
#include "text/utf8_path.h"
#include "ui/control_table.h"
#include "ui/recent_files.h"

namespace fs = std::filesystem;

namespace {

using Id = ControlId;
using namespace std::chrono_literals;

// Substring search, true when part occurs anywhere in text.
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Turns a wording's UTF-8 bytes into a QString so it can be compared with action texts and menu
// titles.
QString Caption(Wording wording) { return QString::fromUtf8(WordingUtf8(wording).data(), WordingUtf8(wording).size()); }

class RulesMenuTest : public WindowTest {
 protected:
  // The sample-site options pass through to WindowTest, so subclasses can run smaller sites or
  // hold requests.
  explicit RulesMenuTest(SampleSiteOptions options = {}) : WindowTest(std::move(options)) {}

  void SetUp() override {
    WindowTest::SetUp();
    // No real dialog opens: each request records its dialog kind and returns chosenFile_. An empty
    // chosenFile_ is treated as a cancelled dialog, as the cancel test shows.
    Window().chooseRulesFile = [this](RulesDialog dialog) {
      dialogsAsked_.push_back(dialog);
      return chosenFile_;
    };
  }

  // Finds the action by its visible caption. When none matches, it records a failure and returns
  // nullptr.
  QAction* Action(Wording caption) {
    for (QAction* action : Window().findChildren<QAction*>()) {
      if (action->text() == Caption(caption)) return action;
    }
    ADD_FAILURE() << "no action " << WordingUtf8(caption);
    return nullptr;
  }

  // Texts a careless writer or reader would change, typed into the real boxes.
  void FillWithTrickyTexts() {
    MainWindow& w = Window();
    // A leading zero and a negative page, lines that are empty or hold only spaces, a fullwidth
    // space, quotes, a trailing CR LF and an empty box. Each must survive saving exactly as shown.
    w.SetText(Id::编辑框_起始页号, "04");
    w.SetText(Id::编辑框_目标页号, "-3");
    w.SetText(Id::编辑框_区域左边, Gbk("<div id=\"wrapper\">\r\n\r\n第二行\r\n "));
    w.SetText(Id::编辑框_链接前缀, Gbk("#引号 \"href\"='"));
    w.SetText(Id::编辑框_包含字符, Gbk("新闻\r\n\r\n"));
    w.SetText(Id::编辑框_排除字符, "");
    w.SetText(Id::编辑框_欲替换文本, Gbk("#引号\r\n 　\r\n中文\r\n"));
    w.SetText(Id::编辑框_待替换文本, Gbk("[替换]\r\n\r\n"));
    w.SetText(Id::编辑框_输出目录, Gbk("采集 结果"));
    w.SetTicked(Id::选择框1, true);
    w.SetTicked(Id::选择框3, true);
  }

  // Reads the window's current boxes and check boxes into a Rules value.
  Rules Settings() { return CollectRules(Window()); }

  // Files go under the test's home folder, and the UTF-8 name is turned into a path.
  fs::path File(std::string_view name) const { return home_.Path() / PathFromUtf8(name); }

  // Collects the entries of every menu whose title is the recent-files caption.
  std::vector<QString> RecentMenuEntries() {
    std::vector<QString> entries;
    for (QMenu* menu : Window().findChildren<QMenu*>()) {
      if (menu->title() != Caption(Wording::rulesRecentMenu)) continue;
      for (QAction* action : menu->actions()) entries.push_back(action->text());
    }
    return entries;
  }

  fs::path chosenFile_;
  // The dialog kinds asked for, in order, so a test can check that a dialog was or was not shown.
  std::vector<RulesDialog> dialogsAsked_;
};

TEST_F(RulesMenuTest, EveryBoxAndCheckBoxComesBackAsShownAfterSaveAndOpen) {
  FillWithTrickyTexts();
  const Rules shown = Settings();
  chosenFile_ = File("新闻站.rules.json");

  Action(Wording::rulesSaveAsAction)->trigger();
  ASSERT_TRUE(fs::exists(chosenFile_));
  EXPECT_TRUE(Contains(Log(), Gbk("【已保存规则：" + Utf8OfPath(chosenFile_) + "】")));
  // startPage is written as the string "04", so its leading zero is kept rather than parsed away.
  EXPECT_NE(ReadBytes(chosenFile_).find("\"startPage\": \"04\""), std::string::npos);

  ApplyRules(Window(), Rules{});  // every box back to its text at start
  // Resetting must change something, or reopening would prove nothing.
  ASSERT_NE(Settings().values, shown.values);
  ASSERT_TRUE(Window().SaveRulesFile(File("at start.rules.json")));  // nothing unsaved: opening asks nothing
  // chosenFile_ still names the first file, so Open reads back what Save As wrote.
  Action(Wording::rulesOpenAction)->trigger();
  EXPECT_EQ(Settings().values, shown.values);
  for (const SettingField& field : CollectionSettings()) {
    EXPECT_EQ(Settings()[field.setting], shown[field.setting]) << field.field;
  }
  EXPECT_TRUE(Contains(Log(), Gbk("【已打开规则：" + Utf8OfPath(chosenFile_) + "】")));
  EXPECT_EQ(dialogsAsked_, (std::vector<RulesDialog>{RulesDialog::Save, RulesDialog::Open}));

  // 保存规则 writes the file last opened without asking.
  Window().SetText(Id::编辑框_起始页号, "7");
  // Save after an Open writes the opened file with no dialog: the count stays at two and the file
  // now holds "7".
  Action(Wording::rulesSaveAction)->trigger();
  EXPECT_EQ(dialogsAsked_.size(), 2u);
  EXPECT_EQ((*(*ReadRulesFile(chosenFile_))[Setting::startPage]).text, "7");
}

TEST_F(RulesMenuTest, SavingWithNoFileYetAsksForOneAndACancelledDialogDoesNothing) {
  chosenFile_.clear();
  const std::string logBefore = Log();
  // With no file yet, Save asks for one. Both dialogs return an empty path, so the log is
  // unchanged and no .json file appears anywhere under the home folder.
  Action(Wording::rulesSaveAction)->trigger();
  Action(Wording::rulesOpenAction)->trigger();
  EXPECT_EQ(dialogsAsked_, (std::vector<RulesDialog>{RulesDialog::Save, RulesDialog::Open}));
  EXPECT_EQ(Log(), logBefore);
  for (const auto& entry : fs::recursive_directory_iterator(home_.Path())) {
    EXPECT_FALSE(Utf8OfPath(entry.path()).ends_with(".json")) << entry.path();
  }
}

TEST_F(RulesMenuTest, AFileThatCannotBeWrittenIsReportedAndNotRemembered) {
  const fs::path blocked = File("Desktop") / "x.json" / "y.rules.json";
  // x.json is made a file, so the save path below it cannot be a folder, and writing fails with a
  // system reason.
  WriteBytes(File("Desktop") / "x.json", "a file where a folder should be");
  EXPECT_FALSE(Window().SaveRulesFile(blocked));
  EXPECT_TRUE(Contains(
      Log(), Gbk("【规则未保存：" + Utf8OfPath(blocked) + " 无法写入（" + WritingBelowAFileReason() + "）】")));
  EXPECT_TRUE(RecentMenuEntries().empty());
}

struct OpenCase {
  const char* what;
  std::string json;
  bool opens;
  std::string logUtf8;  // a line the log must show; "%f" stands for the file
};

// Format and version, then a trailing comma and space, so each case appends its own keys and the
// closing brace.
std::string Head() { return R"({"format": "gleaner-rules", "version": 1, )"; }

TEST_F(RulesMenuTest, ABrokenFileChangesNothingAndTheLogSaysWhereAndWhatWasExpected) {
  // 10 << 20 x's put the file far over the 1048576-byte limit, and the log must quote its exact
  // byte count.
  const std::string tenMegabytes = Head() + R"("urlTemplate": ")" + Repeat("x", 10 << 20) + "\"}";
  const OpenCase cases[] = {
      {"not JSON", "urlTemplate = http://x/(*)", false,
       "【规则未打开，设置未改动】 %f：第 1 行第 1 列：应为一个值（字符串、数字、数组、对象、true、false 或 null）"},
      {"an empty file", "", false, "【规则未打开，设置未改动】 %f：文件是空的，应为一个 JSON 对象"},
      {"a fraction for an integer box", Head() + R"j("urlTemplate": "http://x/(*)", "startPage": 4.5})j", false,
       "【规则未打开，设置未改动】 %f：键 \"startPage\" 应为整数：字符串（可带负号，如 \"04\"）或不带小数的数字（如 "
       "5）"},
      {"a string for a line list", Head() + R"("findLines": "微软"})", false,
       "【规则未打开，设置未改动】 %f：键 \"findLines\" 应为字符串数组，每行一个字符串"},
      {"a string for a check box", Head() + R"("useUrlPartFilter": "yes"})", false,
       "【规则未打开，设置未改动】 %f：键 \"useUrlPartFilter\" 应为true 或 false"},
      {"a 10 MB file", tenMegabytes, false,
       "【规则未打开，设置未改动】 %f：文件有 " + std::to_string(tenMegabytes.size()) +
           " 字节，规则文件最多 1048576 字节"},
      {"a missing key", Head() + R"("startPage": "2"})", true,
       "【文件中没有的键，取初始值：urlTemplate、pageStep、targetPage、regionBefore"},
      {"an unknown key", Head() + R"("startPage": "2", "startpage": "3"})", true, "【未知的键，已忽略：startpage】"},
  };
  // Each case starts from the tricky texts, saved elsewhere so nothing is unsaved, with step 3
  // activated, which leaves 标签_测试4 shown in red.
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = File(std::string(c.what) + ".rules.json");
    WriteBytes(file, c.json);
    FillWithTrickyTexts();
    ASSERT_TRUE(Window().SaveRulesFile(File("tricky.rules.json")));  // nothing unsaved: opening asks nothing
    ActivateStep(Window(), 3);
    const Rules before = Settings();

    EXPECT_EQ(Window().OpenRulesFile(file), c.opens);
    std::string line = c.logUtf8;
    // The first "%f" in the expected line becomes the file's path.
    if (const std::size_t at = line.find("%f"); at != std::string::npos) line.replace(at, 2, Utf8OfPath(file));
    EXPECT_TRUE(Contains(Log(), Gbk(line))) << GbkToUtf8(Log());
    // A file that opens replaces every setting: startPage becomes 2, missing keys take their
    // initial texts, and the indicator returns to step 1. A broken file leaves the values and the
    // indicator as they were.
    if (c.opens) {
      EXPECT_EQ(Text(Id::编辑框_起始页号), "2");
      EXPECT_EQ(Text(Id::编辑框_区域左边), Gbk("<div id=\"wrapper\">"));  // the text at start
      EXPECT_FALSE(Window().IsTicked(Id::选择框1));
      EXPECT_FALSE(Shown(Id::标签_测试4));
    } else {
      EXPECT_EQ(Settings().values, before.values);
      EXPECT_TRUE(Shown(Id::标签_测试4));
      EXPECT_EQ(Colour(Id::标签_测试4), kIndicatorRed);
    }
    // Clearing the log keeps the next case's search from matching an earlier case's line.
    Window().SetText(Id::编辑框_综合记录, "");
  }
}

TEST_F(RulesMenuTest, OpeningPutsTheIndicatorBackAtStepOneAsAtStart) {
  const fs::path file = File("site.rules.json");
  ASSERT_TRUE(Window().SaveRulesFile(file));
  // Activating step 6 enables the collect button, so the reset below can be seen.
  ActivateStep(Window(), 6);
  ASSERT_TRUE(Enabled(Id::按钮_采集));

  ASSERT_TRUE(Window().OpenRulesFile(file));
  EXPECT_TRUE(Shown(Id::标签_测试1));
  EXPECT_EQ(Colour(Id::标签_测试1), kIndicatorRed);
  for (int step = 2; step <= 6; ++step) {
    EXPECT_FALSE(Shown(TestLabelOfStep(step))) << step;
    EXPECT_EQ(Colour(TestLabelOfStep(step)), kIndicatorGray) << step;
  }
  EXPECT_FALSE(Enabled(Id::按钮_采集));
  EXPECT_EQ(Text(Id::按钮_采集), Gbk("开始采集"));

  // Step 1's test works on the opened rules and unlocks step 2 as always.
  Click(Id::标签_测试1);
  EXPECT_TRUE(Shown(Id::标签_测试2));
  EXPECT_EQ(Colour(Id::标签_测试2), kIndicatorRed);
}

TEST_F(RulesMenuTest, AFileDroppedOnTheWindowOrAnEditBoxOpensIt) {
  const fs::path file = File("dropped.rules.json");
  WriteBytes(file, Head() + R"("startPage": "5"})");
  // A QPlainTextEdit takes drops on its viewport, so the region box is targeted there. The link
  // prefix is a single-line box.
  for (QWidget* target : {static_cast<QWidget*>(&Window()),
                          static_cast<QPlainTextEdit*>(Window().Control(Id::编辑框_区域左边))->viewport(),
                          Window().Control(Id::编辑框_链接前缀)}) {
    Window().SetText(Id::编辑框_起始页号, "1");
    Window().SetText(Id::编辑框_区域左边, "x");
    ASSERT_TRUE(Window().SaveRulesFile(File("before.rules.json")));  // nothing unsaved: the drop asks nothing
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(PathToQString(file))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // The drag enter must be accepted, or a real drag would never deliver the drop.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(Text(Id::编辑框_起始页号), "5");
    // The file's missing keys take initial values, so the region box shows its start text, not the
    // dropped URL as text.
    EXPECT_EQ(Text(Id::编辑框_区域左边), Gbk("<div id=\"wrapper\">"));  // not the dropped file's name
  }
}

TEST_F(RulesMenuTest, TheRecentMenuListsTheLastEightFilesMostRecentFirst) {
  // Ten saves keep eight: 10 down to 3. Opening 4 moves it to the front without a duplicate,
  // giving 4, 10, 9, 8, 7, 6, 5, 3.
  for (int i = 1; i <= 10; ++i) ASSERT_TRUE(Window().SaveRulesFile(File(std::to_string(i) + ".rules.json")));
  ASSERT_TRUE(Window().OpenRulesFile(File("4.rules.json")));
  std::vector<QString> expected = {PathToQString(File("4.rules.json"))};
  for (int i : {10, 9, 8, 7, 6, 5, 3}) expected.push_back(PathToQString(File(std::to_string(i) + ".rules.json")));
  EXPECT_EQ(RecentMenuEntries(), expected);

  // A new window finds the same list, and an entry opens its file.
  MainWindow second(results_);
  std::vector<QString> entries;
  for (QMenu* menu : second.findChildren<QMenu*>()) {
    if (menu->title() != Caption(Wording::rulesRecentMenu)) continue;
    for (QAction* action : menu->actions()) entries.push_back(action->text());
    second.SetText(Id::编辑框_起始页号, "9");
    menu->actions().front()->trigger();
  }
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(second.GetText(Id::编辑框_起始页号), "1");
  EXPECT_TRUE(Contains(second.GetText(Id::编辑框_综合记录), Gbk("【已打开规则：" + Utf8OfPath(File("4.rules.json")))));
}

// 打开输出目录 shows the folder the run writes to, or says why it cannot.
TEST_F(RulesMenuTest, OpenOutputFolderShowsTheRunsFolderOrSaysWhyNot) {
  const fs::path desktop = home_.Path() / "Desktop";
  struct Case {
    const char* what;
    std::string folderText;  // UTF-8, as typed into 保存桌面目录
    bool made;               // the folder exists
    bool managerShows;       // the file manager can show it
    std::string logged;      // UTF-8; "" when the log says nothing
  };
  const Case cases[] = {
      {"an existing folder is shown", "新闻/2024", true, true, ""},
      {"a folder not made yet", "还没有", false, true,
       "\r\n【输出目录还不存在：" + Utf8OfPath(desktop / u8"还没有") + "（开始采集时会建立）】\r\n"},
      {"no file manager", "TXT", true, false,
       "\r\n【无法打开输出目录：" + Utf8OfPath(desktop / "TXT") + "（没有可用的文件管理器）】\r\n"},
      {"a folder outside the desktop is never shown", "../x", true, true,
       "\r\n【输出目录还不存在：../x（开始采集时会建立）】\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window().SetText(Id::编辑框_输出目录, Gbk(c.folderText));
    // A folder marked as made is created under the desktop. For "../x" that lands outside the
    // desktop, yet it must still not be shown.
    if (c.made) fs::create_directories(desktop / PathFromUtf8(c.folderText));
    std::vector<fs::path> shown;
    // The file manager is replaced: it records each folder asked for and answers as the case says.
    Window().showFolder = [&](const fs::path& folder) {
      shown.push_back(folder);
      return c.managerShows;
    };
    Window().SetText(Id::编辑框_综合记录, "");
    Action(Wording::openOutputFolderAction)->trigger();
    // Only a folder that exists and has no ".." in its text reaches showFolder. The other cases
    // only log.
    const bool showable = c.made && c.folderText.find("..") == std::string::npos;
    EXPECT_EQ(shown, showable ? std::vector<fs::path>{desktop / PathFromUtf8(c.folderText)} : std::vector<fs::path>{});
    EXPECT_EQ(GbkToUtf8(Text(Id::编辑框_综合记录)), c.logged);
  }
}

TEST_F(RulesMenuTest, QuitClosesTheWindowAndTheMenuSitsAboveTheControls) {
  EXPECT_EQ(Action(Wording::rulesOpenAction)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_EQ(Action(Wording::rulesSaveAction)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  EXPECT_EQ(Action(Wording::rulesSaveAsAction)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  EXPECT_EQ(Action(Wording::rulesQuitAction)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

  // The client area is the group boxes' parent. It sits below the menu bar, and the window ends
  // exactly at its bottom.
  QWidget* client = Window().Widget(WidgetId::分组框1)->parentWidget();
  EXPECT_GT(client->y(), 0);
  EXPECT_EQ(client->size(), QSize(kClientWidth, kClientHeight));
  EXPECT_EQ(Window().height(), client->y() + kClientHeight);

  // Quit hides the window.
  Action(Wording::rulesQuitAction)->trigger();
  EXPECT_FALSE(Window().isVisible());
}

TEST_F(RulesMenuTest, TheSampleSitesRulesFileHoldsEverySettingForItsDefaultPort) {
  // The sample site's own rules file must name every setting and no unknown key, and must point at
  // port 8808.
  const RulesReading reading = ReadRulesFile(fs::path(GLEANER_SOURCE_DIR) / "tools/sample_site/sample-news.rules.json");
  ASSERT_TRUE(reading) << reading.Problem();
  EXPECT_TRUE(reading->unknownKeys.empty());
  EXPECT_TRUE(MissingSettings(*reading).empty());
  EXPECT_EQ((*reading)[Setting::urlTemplate]->text, "http://127.0.0.1:8808/news/?page=(*)");

  // With the site's address in place, its rules are the ones that collect the site.
  Rules rules = *reading;
  // Only the address changes, to this test's site. Clicking all six tests then unlocks collection.
  rules[Setting::urlTemplate]->text = site_.ListingTemplate();
  ApplyRules(Window(), rules);
  for (int step = 1; step <= 6; ++step) Click(TestLabelOfStep(step));
  ASSERT_TRUE(Enabled(Id::按钮_采集));
  Click(Id::按钮_采集);
  ASSERT_TRUE(WaitUntil([&] { return RunEnded(); }, 60s));
  EXPECT_EQ(FilesIn(Desktop() / "TXT").size(), 50u);
}

class BookMenuTest : public RulesMenuTest {
 protected:
  // A site of one page with three articles keeps the book small.
  BookMenuTest() : RulesMenuTest({.pages = 1, .articlesPerPage = 3}) {}
};

TEST_F(BookMenuTest, TheLastRunsSavedArticlesBecomeABookInTheOutputFolder) {
  // Before any run, the book action only logs that there are no chapters.
  Action(Wording::bookAction)->trigger();  // no run yet: nothing to bind
  EXPECT_NE(GbkToUtf8(Window().GetText(Id::编辑框_综合记录)).find(WordingUtf8(Wording::bookNoChapters)),
            std::string::npos);

  Window().SetText(Id::编辑框_目标页号, "1");
  Window().SetEnabled(Id::按钮_采集, true);
  Click(Id::按钮_采集);
  ASSERT_TRUE(WaitUntil([&] { return RunEnded(); }, 60s));
  // The name is asked for; the answer is typed once the dialog shows.
  QTimer::singleShot(100ms, &Window(), [] {
    if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
      dialog->setTextValue(QStringLiteral("样书"));
      dialog->accept();
    }
  });
  Action(Wording::bookAction)->trigger();
  const fs::path folder = Desktop() / "TXT";
  EXPECT_TRUE(fs::is_regular_file(folder / u8"样书.txt"));
  EXPECT_TRUE(fs::is_regular_file(folder / u8"样书.epub"));
  EXPECT_EQ(Window().GetKeptSetting(Setting::bookTitle), Gbk("样书"));
  EXPECT_NE(GbkToUtf8(Window().GetText(Id::编辑框_综合记录)).find("【已合并成书："), std::string::npos);

  // The book follows bookOrder: reversed, the last article listed comes first.
  const auto firstBefore = [](const fs::path& book) {
    const std::string text = ReadBytes(book);
    return text.find("问答：AB？") < text.find("第3篇新闻（meta）");
  };
  EXPECT_TRUE(firstBefore(folder / u8"样书.txt"));
  Window().SetKeptSetting(Setting::bookOrder, "reverse");
  QTimer::singleShot(100ms, &Window(), [] {
    if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
      dialog->setTextValue(QStringLiteral("倒序样书"));
      dialog->accept();
    }
  });
  Action(Wording::bookAction)->trigger();
  ASSERT_TRUE(fs::is_regular_file(folder / u8"倒序样书.txt"));
  EXPECT_FALSE(firstBefore(folder / u8"倒序样书.txt"));
}

class RulesDuringRunTest : public RulesMenuTest {
 protected:
  // Requests for page 2 are held until Release, which keeps the run going for as long as the test
  // needs.
  RulesDuringRunTest() : RulesMenuTest({.pages = 2, .articlesPerPage = 2, .heldTargets = {"/news/?page=2"}}) {}
};

TEST_F(RulesDuringRunTest, OpeningIsRefusedWhileARunIsGoing) {
  const fs::path file = File("other.rules.json");
  WriteBytes(file, Head() + R"("startPage": "9"})");
  Window().SetText(Id::编辑框_目标页号, "2");
  Window().SetEnabled(Id::按钮_采集, true);
  Click(Id::按钮_采集);
  // Once page 2 has been asked for, the run is under way and waiting on the held request.
  ASSERT_TRUE(WaitUntil([&] {
    const auto requests = site_.RequestLog();
    return std::find(requests.begin(), requests.end(), "/news/?page=2") != requests.end();
  }));
  const Rules before = Settings();

  EXPECT_FALSE(Window().OpenRulesFile(file));
  EXPECT_TRUE(Contains(Log(), Gbk("【正在采集，不能打开规则；请先停止采集】")));
  EXPECT_EQ(Settings().values, before.values);
  EXPECT_EQ(Text(Id::按钮_采集), Gbk("停止采集"));

  // Releasing page 2 lets the run finish.
  site_.Release();
  ASSERT_TRUE(WaitUntil([&] { return RunEnded(); }));
  // The run shows its end just before its thread ends; opening is refused
  // until then, and accepted once it has.
  bool opened = false;
  // Opening is retried until it succeeds. Once opened is true, the short-circuit stops any further
  // opens.
  EXPECT_TRUE(WaitUntil([&] { return opened || (opened = Window().OpenRulesFile(file)); }));
  EXPECT_EQ(Text(Id::编辑框_起始页号), "9");
}

}  // namespace

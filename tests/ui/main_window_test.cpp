// The main window: its controls as laid out, their initial state, typing into
// them, the texts that cross the window operations, and those operations made
// from another thread.
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRect>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <atomic>
#include <string>
#include <thread>

#include "run/collection_settings.h"
#include "tests/support/gbk_literal.h"
#include "tests/ui/window_fixture.h"
#include "text/text_primitives.h"
#include "ui/control_table.h"

namespace {

using Id = ControlId;

// Sends the text as typed, one key event per character, the way a keyboard with
// an input method delivers it.
void Type(QWidget* widget, const QString& text) {
  // Each character goes out as a press and a release that carry it as their text. A CR goes as
  // Key_Return so a multi-line box takes it as Enter; every other character goes as Key_unknown,
  // so the box acts only on its text, the way input-method text arrives.
  for (const QChar ch : text) {
    const int key = ch == u'\r' ? Qt::Key_Return : Qt::Key_unknown;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

// Control-table rectangles are relative to their parent. For a control inside a group box, the
// group box's left and top are added to give client-area coordinates: a box at (10, 20) in a group
// at (5, 100) comes out at (15, 120). Only one level is added, because the parent's own rectangle
// is taken as already in window coordinates.
QRect WindowRect(const ControlRow& row) {
  QRect rect(row.rect.left, row.rect.top, row.rect.width, row.rect.height);
  if (row.parent != WidgetId::主窗口) {
    const ControlRect& parent = ControlRowOf(row.parent).rect;
    rect.translate(parent.left, parent.top);
  }
  return rect;
}

// Members are built in declaration order, so results_ must come before window_, which takes it in
// its constructor.
class MainWindowTest : public testing::Test {
 protected:
  StepResults results_;
  MainWindow window_{results_};
};

// The parent check limits only the right and bottom edges against the parent's size. The overlap
// check compares only controls with the same parent, so a group box never counts as overlapping
// the controls inside it.
TEST(ControlTableTest, ControlsStayInsideTheirParentsAndNeverOverlap) {
  const QRect client(0, 0, kClientWidth, kClientHeight);
  for (const ControlRow& row : ControlTable()) {
    SCOPED_TRACE(static_cast<int>(row.id));
    EXPECT_TRUE(client.contains(WindowRect(row)));
    if (row.parent != WidgetId::主窗口) {
      const ControlRect& parent = ControlRowOf(row.parent).rect;
      // A test label sits over the top edge of its group box; nothing leaves a box otherwise.
      EXPECT_LE(row.rect.left + row.rect.width, parent.width);
      // The height bound keeps a child's bottom edge within its group box, measured from the box's
      // top.
      EXPECT_LE(row.rect.top + row.rect.height, parent.height);
    }
    for (const ControlRow& other : ControlTable()) {
      if (&other == &row || other.parent != row.parent) continue;
      EXPECT_FALSE(WindowRect(row).intersects(WindowRect(other))) << "overlaps " << static_cast<int>(other.id);
    }
  }
}

TEST_F(MainWindowTest, EveryCaptionFitsItsControl) {
  window_.show();
  for (const ControlRow& row : ControlTable()) {
    QWidget* control = window_.Widget(row.id);
    SCOPED_TRACE(static_cast<int>(row.id));
    const QFontMetrics metrics(control->font());
    // Labels, test labels and check boxes must get at least their size hint. A button must fit its
    // caption's advance with 4 pixels to spare. A group box's minimum size hint must fit, since
    // that hint covers its title. Edit boxes have no caption and are skipped.
    switch (row.kind) {
      case ControlKind::Label:
      case ControlKind::TestLabel:
      case ControlKind::CheckBox:
        EXPECT_LE(control->sizeHint().width(), control->width());
        break;
      case ControlKind::Button:
        EXPECT_LE(metrics.horizontalAdvance(static_cast<QAbstractButton*>(control)->text()), control->width() - 4);
        break;
      case ControlKind::GroupBox:
        EXPECT_LE(control->minimumSizeHint().width(), control->width());
        break;
      default:
        break;
    }
  }
}

TEST_F(MainWindowTest, StartsWithTheInitialControlsAndNextStepOne) {
  EXPECT_EQ(window_.GetText(Id::主窗口), Gbk("拾穗 · 网页文章采集"));
  EXPECT_EQ(window_.pos(), QPoint(50, 50));
  // A minimum size equal to the maximum means the window cannot be resized.
  EXPECT_EQ(window_.minimumSize(), window_.maximumSize());
  window_.show();

  // Step 1's test label starts visible, red and with a pointing hand. Labels 2 to 6 start hidden
  // and gray.
  EXPECT_TRUE(window_.Control(Id::标签_测试1)->isVisible());
  EXPECT_EQ(window_.Control(Id::标签_测试1)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(window_.Control(Id::标签_测试1)->cursor().shape(), Qt::PointingHandCursor);
  for (int step = 2; step <= 6; ++step) {
    EXPECT_FALSE(window_.Control(TestLabelOfStep(step))->isVisible()) << step;
    EXPECT_EQ(window_.Control(TestLabelOfStep(step))->palette().color(QPalette::WindowText), QColor(128, 128, 128));
  }
  EXPECT_EQ(window_.GetText(Id::按钮_采集), Gbk("开始采集"));
  EXPECT_FALSE(window_.Control(Id::按钮_采集)->isEnabled());
  EXPECT_TRUE(window_.Widget(WidgetId::按钮_复制换页替换符)->isEnabled());
  EXPECT_EQ(window_.GetText(Id::编辑框_综合记录), "");

  // Every collection setting starts at its default. Check boxes start unticked, and every other
  // setting shows the GBK form of its UTF-8 default.
  for (const SettingField& setting : CollectionSettings()) {
    SCOPED_TRACE(std::string(setting.field));
    if (setting.kind == SettingKind::Flag) {
      EXPECT_FALSE(window_.IsTicked(setting.control));
    } else {
      EXPECT_EQ(window_.GetText(setting.control), Gbk(setting.defaultUtf8));
    }
  }
  // The find lines are four lines, the last a single space; the replacement one line.
  const auto* findBox = static_cast<QPlainTextEdit*>(window_.Control(Id::编辑框_欲替换文本));
  EXPECT_EQ(findBox->document()->blockCount(), 4);
  EXPECT_EQ(findBox->document()->lastBlock().text(), " ");
  EXPECT_EQ(SplitLines(window_.GetText(Id::编辑框_欲替换文本)), (TextList{Gbk("微软"), Gbk("来源"), "cnBeta", " "}));
  EXPECT_EQ(static_cast<QPlainTextEdit*>(window_.Control(Id::编辑框_待替换文本))->document()->blockCount(), 1);
}

// The find lines box shows its first three lines whole, the third included.
TEST_F(MainWindowTest, TheFindLinesBoxShowsThreeWholeLines) {
  window_.show();
  auto* box = static_cast<QPlainTextEdit*>(window_.Control(Id::编辑框_欲替换文本));
  // The cursor sits at the start of block 2, the third line. If that line's bottom is inside the
  // viewport, the whole line shows.
  QTextCursor third(box->document()->findBlockByNumber(2));
  EXPECT_LE(box->cursorRect(third).bottom(), box->viewport()->height()) << box->viewport()->height();
}

// The keyboard starts where the user does: in step ①'s listing address.
TEST_F(MainWindowTest, FocusStartsInTheListingAddress) {
  window_.show();
  // The window must be active before focusWidget reports anything, hence the wait.
  QApplication::setActiveWindow(&window_);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  EXPECT_EQ(QApplication::focusWidget(), window_.Control(Id::编辑框_翻页地址));
}

TEST_F(MainWindowTest, PageNumberBoxesTakeOnlyAnOptionalMinusAndDigits) {
  for (const Id box : {Id::编辑框_起始页号, Id::编辑框_递增数值, Id::编辑框_目标页号}) {
    SCOPED_TRACE(static_cast<int>(box));
    auto* edit = static_cast<QLineEdit*>(window_.Control(box));
    edit->clear();
    // Only a leading minus and ASCII digits get through. "-1a2 ,x３一5-" keeps -, 1, 2 and 5 and
    // drops the letters, the space, the comma, the fullwidth digit, the Chinese numeral and the
    // trailing minus, giving "-125".
    Type(edit, QStringLiteral("-1a2 ,x３一5-"));
    EXPECT_EQ(window_.GetText(box), "-125");
  }
  // Other single-line boxes take any text.
  auto* folder = static_cast<QLineEdit*>(window_.Control(Id::编辑框_输出目录));
  folder->clear();
  Type(folder, QStringLiteral("文章 a-1"));
  EXPECT_EQ(window_.GetText(Id::编辑框_输出目录), Gbk("文章 a-1"));
}

TEST_F(MainWindowTest, MultiLineBoxesReadAndWriteCrLfLines) {
  auto* include = static_cast<QPlainTextEdit*>(window_.Control(Id::编辑框_包含字符));
  include->clear();
  // Each typed CR starts a new line, and GetText joins the box's lines with CR LF.
  Type(include, QStringLiteral("新闻\rnews\r2024"));
  EXPECT_EQ(window_.GetText(Id::编辑框_包含字符), Gbk("新闻\r\nnews\r\n2024"));

  // An empty middle line still counts as a block: three blocks, and the text comes back unchanged.
  window_.SetText(Id::编辑框_区域左边, Gbk("<div>\r\n\r\n<p>"));
  const auto* region = static_cast<QPlainTextEdit*>(window_.Control(Id::编辑框_区域左边));
  EXPECT_EQ(region->document()->blockCount(), 3);
  EXPECT_EQ(window_.GetText(Id::编辑框_区域左边), Gbk("<div>\r\n\r\n<p>"));
}

TEST_F(MainWindowTest, AppendedTextJoinsTheLogWithNothingBetween) {
  window_.SetText(Id::编辑框_综合记录, Gbk("文章地址：a"));
  // AppendText adds its bytes exactly, with no separator: "b" then "c\r\n" become "bc\r\n".
  window_.AppendText(Id::编辑框_综合记录, Gbk(" 【采集失败】\r\n"));
  window_.AppendText(Id::编辑框_综合记录, "b");
  window_.AppendText(Id::编辑框_综合记录, "c\r\n");
  EXPECT_EQ(window_.GetText(Id::编辑框_综合记录), Gbk("文章地址：a 【采集失败】\r\nbc\r\n"));
}

TEST_F(MainWindowTest, TextsComeBackByteForByte) {
  // Stray bytes and pairs GBK does not define survive the trip through Qt.
  const std::string text = Gbk("页") + "\x80\xFF" + "\xA1" + Gbk("(*)中文") + "\xFE\x39";
  // The title, single-line boxes, multi-line boxes, the log, a test label, a check box and a
  // button must each return the exact bytes they were given.
  for (const Id control : {Id::主窗口, Id::编辑框_翻页地址, Id::编辑框_标题左边, Id::编辑框_综合记录, Id::标签_测试1,
                           Id::选择框2, Id::按钮_采集}) {
    SCOPED_TRACE(static_cast<int>(control));
    window_.SetText(control, text);
    EXPECT_EQ(window_.GetText(control), text);
  }
  window_.SetText(Id::编辑框_综合记录, "");
  window_.AppendText(Id::编辑框_综合记录, text);
  EXPECT_EQ(window_.GetText(Id::编辑框_综合记录), text);

  // Single-line boxes hold texts of any length.
  const std::string longTemplate = "http://127.0.0.1/" + std::string(40000, 'a') + "?page=(*)";
  window_.SetText(Id::编辑框_翻页地址, longTemplate);
  EXPECT_EQ(window_.GetText(Id::编辑框_翻页地址), longTemplate);
}

// Runs with no break opportunity, as page sources hold them (an inline image,
// a minified script), shown and painted, come back whole.
TEST_F(MainWindowTest, TheLogBoxGivesBackLongUnbreakableRunsWhole) {
  // The image tag grows past 256 KiB, followed by a 256 KiB run of x. show() and repaint() make
  // the box lay out and paint both runs before the text is read back.
  std::string image = "<img src=\"data:image/png;base64,";
  while (image.size() < (256u << 10)) image += "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJ";
  image += "\">";
  const std::string run(256u << 10, 'x');
  window_.show();
  window_.SetText(Id::编辑框_综合记录, Gbk("【第①步】\r\n") + image);
  window_.AppendText(Id::编辑框_综合记录, "\r\n" + run);
  window_.Control(Id::编辑框_综合记录)->repaint();
  EXPECT_EQ(window_.GetText(Id::编辑框_综合记录), Gbk("【第①步】\r\n") + image + "\r\n" + run);
}

TEST_F(MainWindowTest, TheTabKeyWalksTheControlsInTheOrderOfTheSteps) {
  // The Tab walk can land on every entry of TabOrder only once the button is enabled and labels 2
  // to 6 are visible.
  window_.SetEnabled(Id::按钮_采集, true);  // a disabled button takes no focus
  for (int step = 2; step <= 6; ++step) window_.SetVisible(TestLabelOfStep(step), true);  // nor does a hidden label
  window_.show();
  const auto order = TabOrder();
  window_.Widget(order.front())->setFocus();
  // Each Tab goes to whatever has the focus, and after the i-th press the focus must be on
  // order[i].
  for (std::size_t i = 1; i < order.size(); ++i) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(window_.focusWidget(), &tab);
    EXPECT_EQ(window_.focusWidget(), window_.Widget(order[i])) << i;
  }
  // The multi-line boxes passed the key on instead of taking a TAB character.
  EXPECT_EQ(window_.GetText(Id::编辑框_区域左边), Gbk("<div id=\"wrapper\">"));
}

TEST_F(MainWindowTest, MultiLineBoxesShareOneFontAndScrollWhatDoesNotFit) {
  window_.show();
  EXPECT_FALSE(window_.windowIcon().isNull());
  // Six lines are more than the three whole lines the find-lines box shows, so this box must
  // scroll.
  window_.SetText(Id::编辑框_欲替换文本, "1\r\n2\r\n3\r\n4\r\n5\r\n6");
  const QFont font = window_.Control(Id::编辑框_区域左边)->font();
  for (const ControlRow& row : ControlTable()) {
    if (row.kind != ControlKind::MultiLineEdit) continue;
    SCOPED_TRACE(static_cast<int>(row.id));
    auto* box = static_cast<QPlainTextEdit*>(window_.Widget(row.id));
    EXPECT_EQ(box->font(), font);
    const QScrollBar* bar = box->verticalScrollBar();
    // The box overflows when its block count times the line spacing exceeds the viewport height.
    // The scroll bar must show exactly then, and lie fully inside the box when it does.
    const bool overflows = box->document()->blockCount() * box->fontMetrics().lineSpacing() > box->viewport()->height();
    EXPECT_EQ(bar->isVisible(), overflows);
    if (bar->isVisible()) {
      EXPECT_TRUE(box->rect().contains(QRect(bar->mapTo(box, QPoint(0, 0)), bar->size())));
    }
  }
  EXPECT_TRUE(static_cast<QPlainTextEdit*>(window_.Control(Id::编辑框_欲替换文本))->verticalScrollBar()->isVisible());
}

TEST_F(MainWindowTest, OperationsFromAnotherThreadAreServedInOrder) {
  // The tick is set on the main thread before the worker starts, so the worker's IsTicked has a
  // known answer to read.
  static_cast<QAbstractButton*>(window_.Control(Id::选择框3))->setChecked(true);
  std::atomic<bool> done = false;
  std::string seenLog;
  bool seenTicked = false;
  std::thread worker([&] {
    window_.SetText(Id::编辑框_综合记录, "");
    for (int i = 0; i < 200; ++i) window_.AppendText(Id::编辑框_综合记录, DecimalText(i) + ",");
    seenLog = window_.GetText(Id::编辑框_综合记录);
    seenTicked = window_.IsTicked(Id::选择框3);
    window_.SetTextColour(Id::标签_测试4, {0, 128, 0});
    window_.SetVisible(Id::标签_测试4, true);
    window_.SetEnabled(Id::按钮_采集, true);
    window_.SetText(Id::主窗口, Gbk("1 篇"));
    done = true;
  });
  window_.show();
  // WaitUntil keeps the main thread's events flowing while the worker's calls wait to be served.
  // The join comes before the ASSERT, because a std::thread destroyed while still joinable ends
  // the program.
  const bool finished = WaitUntil([&] { return done.load(); });
  worker.join();
  ASSERT_TRUE(finished);

  std::string expected;
  for (int i = 0; i < 200; ++i) expected += DecimalText(i) + ",";
  // GetText, asked after 200 appends, saw every piece in order ("0,1,...,199,"), so the calls were
  // served in the order they were made.
  EXPECT_EQ(seenLog, expected);
  EXPECT_EQ(window_.GetText(Id::编辑框_综合记录), expected);
  EXPECT_TRUE(seenTicked);
  EXPECT_EQ(window_.Control(Id::标签_测试4)->palette().color(QPalette::WindowText), QColor(0, 128, 0));
  EXPECT_TRUE(window_.Control(Id::标签_测试4)->isVisible());
  EXPECT_TRUE(window_.Control(Id::按钮_采集)->isEnabled());
  EXPECT_EQ(window_.GetText(Id::主窗口), Gbk("1 篇"));
}

TEST_F(MainWindowTest, CopyButtonPutsThePlaceholderOnTheClipboardAsPlainText) {
  // Clearing the clipboard first keeps an earlier "(*)" from passing the test.
  QGuiApplication::clipboard()->clear();
  window_.show();
  QWidget* copy = window_.Widget(WidgetId::按钮_复制换页替换符);
  QTest::mouseClick(copy, Qt::LeftButton, Qt::NoModifier, copy->rect().center());
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasFormat(QStringLiteral("text/plain")));
  EXPECT_EQ(data->text(), QStringLiteral("(*)"));
}

}  // namespace

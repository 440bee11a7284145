// The window from the keyboard alone: the "[测试]" labels in the Tab order,
// taken by Enter and Space; the 测试 menu's shortcuts, enabled exactly when a
// click would act; accessible names and tooltips; and a whole collection on
// the sample site made with key events only.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <array>
#include <map>
#include <string>

#include "tests/ui/window_fixture.h"
#include "ui/control_table.h"

namespace {

using Id = ControlId;

class KeyboardTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  // A key pressed and released where the keyboard focus is, as the user types it.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window_.get(), key, modifiers);
  }
  void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
  void TabTo(WidgetId widget) {
    for (int presses = 0; presses < 40 && QApplication::focusWidget() != Window().Widget(widget); ++presses) {
      Press(Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), Window().Widget(widget));
  }

  // The 测试 menu's entry with this shortcut.
  QAction* Entry(const QKeySequence& shortcut) {
    for (QAction* action : Window().findChildren<QAction*>()) {
      if (action->shortcut() == shortcut) return action;
    }
    return nullptr;
  }
  QAction* StepEntry(int step) { return Entry(QKeySequence(Qt::CTRL | (Qt::Key_0 + step))); }
  QAction* CollectEntry() { return Entry(QKeySequence(Qt::Key_F5)); }

  // Which of the six step entries are enabled, as "110000".
  std::string StepEntriesEnabled() {
    std::string enabled;
    for (int step = 1; step <= 6; ++step) enabled += StepEntry(step)->isEnabled() ? '1' : '0';
    return enabled;
  }

  bool LogHas(std::string_view headingUtf8) { return Log().find(Gbk(headingUtf8)) != std::string::npos; }
};

TEST_F(KeyboardTest, TheSixTestsAndACollectionRunWithKeyEventsOnly) {
  TabTo(WidgetId::编辑框_目标页号);
  Press(Qt::Key_A, Qt::ControlModifier);
  Type(QStringLiteral("1"));
  EXPECT_EQ(Text(Id::编辑框_目标页号), "1");

  // Step 1's test follows its boxes in the Tab order; Space runs it.
  TabTo(WidgetId::标签_测试1);
  Press(Qt::Key_Space);
  EXPECT_TRUE(LogHas("【第①步】"));
  // Step 2's boxes, then its test; Enter runs it.
  Press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Window().Widget(WidgetId::编辑框_区域左边));
  TabTo(WidgetId::标签_测试2);
  Press(Qt::Key_Return);
  EXPECT_TRUE(LogHas("【第②步】"));
  // Steps 3 to 6 by their shortcuts, wherever the focus is.
  for (int step = 3; step <= 6; ++step) {
    Press(static_cast<Qt::Key>(Qt::Key_0 + step), Qt::ControlModifier);
    EXPECT_TRUE(LogHas("【第" + std::string(std::array{"③", "④", "⑤", "⑥"}[step - 3]) + "步】")) << step;
  }
  ASSERT_TRUE(Enabled(Id::按钮_采集));

  Press(Qt::Key_F5);
  ASSERT_TRUE(WaitUntil([&] { return RunEnded(); }));
  std::map<std::string, std::string> files;
  for (int n = 1; n <= 5; ++n) files[SampleFileName(n)] = SampleBody(NumberedLabel(n));
  EXPECT_EQ(FilesIn(OutputFolder()), files);
  EXPECT_EQ(Text(Id::主窗口), Gbk("5 篇 【结束】"));
}

TEST_F(KeyboardTest, EntriesAreEnabledExactlyWhenAClickWouldAct) {
  ASSERT_NE(CollectEntry(), nullptr);
  EXPECT_EQ(StepEntriesEnabled(), "100000");
  EXPECT_FALSE(CollectEntry()->isEnabled());
  // A shortcut of a test not yet reached does nothing, as no click can reach its hidden label.
  Press(Qt::Key_2, Qt::ControlModifier);
  EXPECT_EQ(Log(), "");

  // During a test every click on a test label is ignored, and so is every entry.
  std::string duringTest;
  QTimer::singleShot(0, window_.get(), [&] { duringTest = StepEntriesEnabled(); });
  Press(Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(duringTest, "000000");
  EXPECT_EQ(StepEntriesEnabled(), "110000");
  EXPECT_TRUE(LogHas("【第①步】"));

  // 开始采集 follows its button: disabled, F5 does nothing.
  Window().SetEnabled(Id::按钮_采集, true);
  EXPECT_TRUE(CollectEntry()->isEnabled());
  Window().SetEnabled(Id::按钮_采集, false);
  EXPECT_FALSE(CollectEntry()->isEnabled());
  Press(Qt::Key_F5);
  EXPECT_EQ(Text(Id::按钮_采集), Gbk("开始采集"));

  // Opening rules puts the steps back at step 1, and the entries with them.
  Window().SetVisible(Id::标签_测试2, false);
  EXPECT_EQ(StepEntriesEnabled(), "100000");
}

TEST_F(KeyboardTest, EveryControlHasAnAccessibleNameAndEveryBoxATooltip) {
  for (const ControlRow& row : ControlTable()) {
    SCOPED_TRACE(static_cast<int>(row.id));
    QWidget* widget = Window().Widget(row.id);
    EXPECT_FALSE(widget->accessibleName().isEmpty());
    const bool box = row.kind == ControlKind::LineEdit || row.kind == ControlKind::IntegerEdit ||
                     row.kind == ControlKind::MultiLineEdit || row.kind == ControlKind::TestLabel;
    if (box) {
      EXPECT_FALSE(widget->toolTip().isEmpty());
    }
  }
  EXPECT_EQ(Window().Widget(WidgetId::编辑框_区域左边)->accessibleName(), QStringLiteral("第②步 前面文本"));
  EXPECT_EQ(Window().Widget(WidgetId::标签_测试3)->accessibleName(), QStringLiteral("第③步测试"));
  // Every control that takes the focus is in the Tab order.
  for (const WidgetId widget : TabOrder()) EXPECT_NE(Window().Widget(widget)->focusPolicy() & Qt::TabFocus, 0);
}

}  // namespace

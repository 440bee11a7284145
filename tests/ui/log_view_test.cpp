// The window's log box: texts of any shape laid out in rows that fit the box,
// appends that lay out only what they add, painting, selecting and copying with
// the mouse and the keyboard, and following the end as the log grows.
#include "ui/log_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "run/step_results.h"
#include "tests/support/gbk_literal.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace {

using Id = ControlId;

class LogViewTest : public testing::Test {
 protected:
  void SetUp() override {
    window_.show();
    QApplication::setActiveWindow(&window_);
  }

  LogView& Log() { return *static_cast<LogView*>(window_.Control(Id::编辑框_综合记录)); }

  // Every row's bytes, the line break that ended it left out.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < Log().RowCount(); ++row) rows.emplace_back(Log().RowText(row));
    return rows;
  }

  // The middle of a row in sight, left edge of the text, in the view's coordinates.
  QPoint RowStartPoint(std::size_t rowInView) {
    const int rowHeight = static_cast<int>(std::ceil(QFontMetricsF(Log().font()).lineSpacing()));
    return QPoint(0, 4 + rowHeight * static_cast<int>(rowInView) + rowHeight / 2);
  }

  QString Clipboard() { return QGuiApplication::clipboard()->text(); }

  StepResults results_;
  MainWindow window_{results_};
};

// A run of 'a's long enough to wrap over several rows.
const std::string kRun(300, 'a');

TEST_F(LogViewTest, LongRunsAndImagesWrapIntoRowsThatFitTheBox) {
  std::string image = "<img src=\"data:image/png;base64,";
  while (image.size() < (256u << 10)) image += "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJ";
  image += "\">";
  const std::string chinese = Gbk("【第①步】 源码返回文本如下，中文也在任何字后换行。");
  const std::string text = chinese + "\r\n" + image + "\r\n" + std::string(256u << 10, 'x') + "\r\n" + chinese;
  window_.SetText(Id::编辑框_综合记录, text);

  const QFontMetricsF metrics(Log().font());
  const qreal width = Log().viewport()->width() - 8;
  std::string joined;
  for (std::size_t row = 0; row < Log().RowCount(); ++row) {
    const std::string_view bytes = Log().RowText(row);
    ASSERT_FALSE(bytes.empty()) << row;
    ASSERT_LE(metrics.horizontalAdvance(GbkToQString(bytes)), width + 1) << row;
    joined += bytes;
    if (row + 1 < Log().RowCount() && Log().RowText(row).data() + bytes.size() != Log().RowText(row + 1).data()) {
      joined += "\r\n";
    }
  }
  EXPECT_EQ(joined, text);
  EXPECT_GT(Log().RowCount(), (512u << 10) / 200);
  EXPECT_EQ(window_.GetText(Id::编辑框_综合记录), text);
}

TEST_F(LogViewTest, AppendsInPiecesLayOutAsTheWholeText) {
  // Pieces split a GBK character and a CR LF; stray bytes and a lone CR and LF
  // come back as they went in.
  const std::string text =
      Gbk("甲乙丙\r\n") + kRun + "\r\n\r\n" + "\x80\xFF\xA1" + Gbk("中文") + "\r" + "x\n" + kRun + Gbk("\r\n丁\t戊");
  window_.SetText(Id::编辑框_综合记录, text);
  const std::vector<std::string> whole = Rows();
  for (const std::size_t piece : {1u, 2u, 7u}) {
    SCOPED_TRACE(piece);
    window_.SetText(Id::编辑框_综合记录, "");
    for (std::size_t i = 0; i < text.size(); i += piece) window_.AppendText(Id::编辑框_综合记录, text.substr(i, piece));
    EXPECT_EQ(Rows(), whole);
    EXPECT_EQ(window_.GetText(Id::编辑框_综合记录), text);
  }
  EXPECT_EQ(whole.front(), Gbk("甲乙丙"));
  EXPECT_EQ(whole.back(), Gbk("丁\t戊"));
}

TEST_F(LogViewTest, PaintsTheRowsInSight) {
  const auto inkedPixels = [this] {
    const QImage picture = Log().viewport()->grab().toImage();
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) inked += qGray(picture.pixel(x, y)) < 128;
    }
    return inked;
  };
  EXPECT_EQ(inkedPixels(), 0);
  window_.SetText(Id::编辑框_综合记录, std::string(256u << 10, 'x'));
  EXPECT_GT(inkedPixels(), 1000);
}

TEST_F(LogViewTest, AppendsFollowTheEndAndSetTextShowsTheStart) {
  std::string lines;
  for (int i = 0; i < 200; ++i) lines += "line\r\n";
  window_.SetText(Id::编辑框_综合记录, lines);
  QScrollBar* bar = Log().verticalScrollBar();
  EXPECT_EQ(bar->value(), 0);
  EXPECT_GT(bar->maximum(), 100);
  bar->setValue(50);  // the user scrolled up
  window_.AppendText(Id::编辑框_综合记录, kRun);
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(Log().FirstVisibleRow() + static_cast<std::size_t>(bar->pageStep()), Log().RowCount());

  // Appends that keep coming are painted soon after, and once they stop.
  int paints = 0;
  struct PaintCounter : QObject {
    int& count;
    explicit PaintCounter(int& paints) : count(paints) {}
    bool eventFilter(QObject*, QEvent* event) override {
      count += event->type() == QEvent::Paint;
      return false;
    }
  } counter(paints);
  Log().viewport()->installEventFilter(&counter);
  for (int i = 0; i < 100; ++i) window_.AppendText(Id::编辑框_综合记录, "more\r\n");
  QTRY_VERIFY_WITH_TIMEOUT(paints > 0, 5000);
  paints = 0;
  window_.AppendText(Id::编辑框_综合记录, "last\r\n");
  QTRY_VERIFY_WITH_TIMEOUT(paints > 0 && bar->value() == bar->maximum() &&
                               Log().FirstVisibleRow() + static_cast<std::size_t>(bar->pageStep()) == Log().RowCount(),
                           5000);
  EXPECT_EQ(Rows()[Log().RowCount() - 2], "last");
}

TEST_F(LogViewTest, KeyboardSelectionAcrossWrappedRowsAndLineBreaksIsCopiedAsPlainText) {
  window_.SetText(Id::编辑框_综合记录, Gbk("甲乙\r\n") + kRun + Gbk("\r\n丙丁\r\n"));
  ASSERT_GT(Log().RowCount(), 4u);  // the run wraps
  Log().setFocus();
  QTest::keyClick(&Log(), Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(&Log(), Qt::Key_Right);
  QTest::keyClick(&Log(), Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(&Log(), Qt::Key_Left, Qt::ShiftModifier);  // the last CR LF is one step
  QTest::keyClick(&Log(), Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(&Log(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), QStringLiteral("乙\n") + QString(300, u'a') + QStringLiteral("\n丙"));

  QTest::keyClick(&Log(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&Log(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), QStringLiteral("甲乙\n") + QString(300, u'a') + QStringLiteral("\n丙丁\n"));

  // Keys that would type change nothing: the log is read-only.
  QTest::keyClicks(&Log(), QStringLiteral("xyz"));
  QTest::keyClick(&Log(), Qt::Key_Backspace);
  QTest::keyClick(&Log(), Qt::Key_Return);
  EXPECT_EQ(window_.GetText(Id::编辑框_综合记录), Gbk("甲乙\r\n") + kRun + Gbk("\r\n丙丁\r\n"));
}

TEST_F(LogViewTest, MouseDragSelectsFromRowToRow) {
  window_.SetText(Id::编辑框_综合记录, Gbk("甲乙\r\n") + kRun);
  const std::size_t firstRunRow = Log().RowText(1).size();
  ASSERT_LT(firstRunRow, kRun.size());  // the run wraps
  QTest::mousePress(Log().viewport(), Qt::LeftButton, {}, RowStartPoint(0));
  QTest::mouseMove(Log().viewport(), RowStartPoint(2));
  QTest::mouseRelease(Log().viewport(), Qt::LeftButton, {}, RowStartPoint(2));
  EXPECT_EQ(Log().SelectionStart(), 0u);
  Log().CopySelection();
  EXPECT_EQ(Clipboard(), QStringLiteral("甲乙\n") + QString(static_cast<qsizetype>(firstRunRow), u'a'));

  // Shift and a click extend the selection to where the click falls.
  QTest::mouseClick(Log().viewport(), Qt::LeftButton, Qt::ShiftModifier, RowStartPoint(1));
  Log().CopySelection();
  EXPECT_EQ(Clipboard(), QStringLiteral("甲乙\n"));
}

TEST_F(LogViewTest, ContextMenuCopiesAndSelectsAll) {
  window_.SetText(Id::编辑框_综合记录, Gbk("甲\r\n乙"));
  QStringList captions;
  std::vector<bool> enabled;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
      captions << action->text();
      enabled.push_back(action->isEnabled());
    }
    menu->actions().at(1)->trigger();
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), Log().viewport()->mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(Log().viewport(), &event);
  EXPECT_EQ(captions, (QStringList{QStringLiteral("复制"), QStringLiteral("全选")}));
  EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
  EXPECT_EQ(Log().SelectionEnd() - Log().SelectionStart(), Gbk("甲\r\n乙").size());
}

}  // namespace

// Closing the window after the settings of an opened rules file were changed:
// the real question (保存 / 不保存 / 取消) on the offscreen platform, and what
// each answer leaves on disk; and the extension a saved file gets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <string>

#include "tests/ui/window_fixture.h"
#include "text/utf8_path.h"
#include "ui/recent_files.h"

namespace {

namespace fs = std::filesystem;
using Id = ControlId;

class CloseGuardTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  // Answers the question closing asks with the button of that caption (none:
  // no answer expected); returns what the question said, "" when none was asked.
  std::string CloseAnswering(MainWindow& window, const QString& answer) {
    return Answering(answer, [&window] { window.close(); });
  }

  // Does `act`, answering the question it asks with the button of that
  // caption; returns what the question said, "" when none was asked.
  template <typename Act>
  std::string Answering(const QString& answer, Act act) {
    std::string asked;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (question == nullptr) return;
      asked = question->text().toStdString();
      for (QAbstractButton* button : question->buttons()) {
        if (button->text() == answer) button->click();
      }
    });
    poll.start(10);
    act();
    return asked;
  }

  fs::path RulesFile() const { return home_.Path() / "site.rules.json"; }
};

TEST_F(CloseGuardTest, ClosingAsksToSaveOnlyWhenAnOpenedFilesSettingsChanged) {
  {
    MainWindow unchanged(results_);
    unchanged.show();
    unchanged.SetText(Id::编辑框_目标页号, "3");
    ASSERT_TRUE(unchanged.SaveRulesFile(RulesFile()));
  }
  const std::string saved = ReadBytes(RulesFile());
  struct Case {
    const char* what;
    bool open;       // the rules file is opened first
    bool change;     // a box is changed after it
    QString answer;  // the button pressed
    bool asked;
    bool closed;
    bool fileChanged;  // the file holds the change afterwards
  };
  const Case cases[] = {
      {"no file opened: closes as ever", false, true, {}, false, true, false},
      {"opened, nothing changed", true, false, {}, false, true, false},
      {"取消 keeps the window open", true, true, QStringLiteral("取消"), true, false, false},
      {"不保存 closes and keeps the file", true, true, QStringLiteral("不保存"), true, true, false},
      {"保存 writes the file and closes", true, true, QStringLiteral("保存"), true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(RulesFile(), saved);
    MainWindow window(results_);
    window.show();
    if (c.open) {
      ASSERT_TRUE(window.OpenRulesFile(RulesFile()));
    }
    if (c.change) window.SetText(Id::编辑框_区域左边, "<div id=\"new\">");
    const std::string asked = CloseAnswering(window, c.answer);
    EXPECT_EQ(!asked.empty(), c.asked) << asked;
    if (c.asked) {
      EXPECT_NE(asked.find(Utf8OfPath(RulesFile())), std::string::npos) << asked;
    }
    EXPECT_EQ(!window.isVisible(), c.closed);
    EXPECT_EQ(ReadBytes(RulesFile()) != saved, c.fileChanged);
    if (c.fileChanged) {
      EXPECT_NE(ReadBytes(RulesFile()).find("<div id=\\\"new\\\">"), std::string::npos);
    }
  }
}

// Ctrl+O, 最近打开 and a dropped file replace the rules only after the same
// question as closing, when the opened file's settings were changed.
TEST_F(CloseGuardTest, OpeningOtherRulesAsksToSaveChangedOnesFirst) {
  const fs::path other = home_.Path() / "other.rules.json";
  const auto recentEntry = [&](MainWindow& window) -> QAction* {
    for (QMenu* menu : window.findChildren<QMenu*>()) {
      if (menu->title() != QStringLiteral("最近打开")) continue;
      for (QAction* action : menu->actions()) {
        if (action->text() == PathToQString(other)) return action;
      }
    }
    return nullptr;
  };
  const std::function<void(MainWindow&)> entries[] = {
      [](MainWindow& window) { QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier); },
      [&](MainWindow& window) { recentEntry(window)->trigger(); },
      [&](MainWindow& window) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(PathToQString(other))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
      },
  };
  const char* const entryNames[] = {"Ctrl+O", "最近打开", "a dropped file"};
  struct Case {
    const char* what;
    bool change;  // a box is changed after the rules file was saved
    QString answer;
    bool asked;
    bool opened;       // the other file's rules are in the boxes afterwards
    bool fileChanged;  // the first file holds the change afterwards
  };
  const Case cases[] = {
      {"nothing changed: opens without asking", false, {}, false, true, false},
      {"取消 keeps the changed rules and opens nothing", true, QStringLiteral("取消"), true, false, false},
      {"不保存 opens and leaves the file as it was", true, QStringLiteral("不保存"), true, true, false},
      {"保存 writes the change, then opens", true, QStringLiteral("保存"), true, true, true},
  };
  for (std::size_t entry = 0; entry < std::size(entries); ++entry) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(entryNames[entry]) + ": " + c.what);
      MainWindow window(results_);
      window.show();
      QApplication::setActiveWindow(&window);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
      window.chooseRulesFile = [&](RulesDialog) { return other; };
      window.SetText(Id::编辑框_起始页号, "5");
      ASSERT_TRUE(window.SaveRulesFile(other));
      window.SetText(Id::编辑框_起始页号, "1");
      ASSERT_TRUE(window.SaveRulesFile(RulesFile()));
      const std::string saved = ReadBytes(RulesFile());
      if (c.change) window.SetText(Id::编辑框_区域左边, "<div id=\"new\">");

      const std::string asked = Answering(c.answer, [&] { entries[entry](window); });
      EXPECT_EQ(!asked.empty(), c.asked) << asked;
      if (c.asked) {
        EXPECT_NE(asked.find("打开其他规则前保存吗"), std::string::npos) << asked;
        EXPECT_NE(asked.find(Utf8OfPath(RulesFile())), std::string::npos) << asked;
      }
      EXPECT_EQ(window.GetText(Id::编辑框_起始页号), c.opened ? "5" : "1");
      EXPECT_EQ(window.GetText(Id::编辑框_区域左边) == "<div id=\"new\">", !c.opened);
      EXPECT_EQ(ReadBytes(RulesFile()) != saved, c.fileChanged);
    }
  }
}

TEST_F(CloseGuardTest, AChangeSavedUnderAnotherNameAsksNothingMore) {
  ASSERT_TRUE(Window().SaveRulesFile(RulesFile()));
  Window().SetText(Id::编辑框_区域左边, "<p>");
  Window().chooseRulesFile = [this](RulesDialog) { return home_.Path() / "other.rules.json"; };
  QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(fs::exists(home_.Path() / "other.rules.json"));
  EXPECT_EQ(CloseAnswering(Window(), {}), "");
  EXPECT_FALSE(Window().isVisible());
}

TEST_F(CloseGuardTest, SavingANameWithoutExtensionAddsRulesJson) {
  const struct {
    const char* chosen;
    const char* written;
  } cases[] = {{"site", "site.rules.json"}, {"site.json", "site.json"}, {"a.rules.json", "a.rules.json"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    Window().chooseRulesFile = [&](RulesDialog) { return home_.Path() / PathFromUtf8(c.chosen); };
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(fs::is_regular_file(home_.Path() / PathFromUtf8(c.written)));
  }
  EXPECT_FALSE(fs::exists(home_.Path() / "site"));
}

}  // namespace

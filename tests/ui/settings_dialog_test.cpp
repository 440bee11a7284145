// 规则 → 设置… in the real window: the dialog shows the kept settings, OK
// changes what the run reads (from its worker thread, as the run reads it),
// Cancel changes nothing, and a rules file saved and opened keeps the value.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <thread>

#include "run/read_setting.h"
#include "run/wordings.h"
#include "tests/ui/window_fixture.h"
#include "text/gbk_codec.h"

namespace {

QString Caption(Wording wording) { return QString::fromUtf8(WordingUtf8(wording).data(), WordingUtf8(wording).size()); }

class SettingsDialogTest : public WindowTest {
 protected:
  QAction* SettingsAction() {
    for (QAction* action : Window().findChildren<QAction*>()) {
      if (action->text() == Caption(Wording::settingsAction)) return action;
    }
    return nullptr;
  }

  // Opens the dialog from the menu, lets `edit` change its editors and
  // presses OK or Cancel.
  void EditSettings(const std::function<void(QDialog&)>& edit, QDialogButtonBox::StandardButton press) {
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      if (buttons == nullptr) {
        dialog->reject();
        return;
      }
      edit(*dialog);
      buttons->button(press)->click();
    });
    SettingsAction()->trigger();
  }

  // Types `delay` into the dialog's spin box; gives its value as the dialog opened.
  int EditDelay(int delay, QDialogButtonBox::StandardButton press) {
    int shown = -1;
    EditSettings(
        [&](QDialog& dialog) {
          auto* box = dialog.findChild<QSpinBox*>(QStringLiteral("delayMs"));
          if (box == nullptr) return;
          shown = box->value();
          box->setValue(delay);
        },
        press);
    return shown;
  }

  // The delay as the run reads it: from another thread, through the window.
  std::int32_t DelayAsTheRunReadsIt() {
    std::int32_t delay = -1;
    bool done = false;
    std::thread worker([&] {
      delay = ReadIntegerSetting(Window(), Setting::delayMs);
      QMetaObject::invokeMethod(&Window(), [&done] { done = true; });
    });
    EXPECT_TRUE(WaitUntil([&] { return done; }));
    worker.join();
    return delay;
  }
};

// The user agent's box shows the whole default user agent.
TEST_F(SettingsDialogTest, TheUserAgentBoxIsWideEnoughToRead) {
  EditSettings(
      [](QDialog& dialog) {
        auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("userAgent"));
        ASSERT_NE(box, nullptr);
        EXPECT_GT(box->width(), box->fontMetrics().horizontalAdvance(box->text()) + 8) << box->width();
      },
      QDialogButtonBox::Cancel);
}

TEST_F(SettingsDialogTest, OkChangesTheDelayTheRunReadsAndCancelDoesNot) {
  ASSERT_NE(SettingsAction(), nullptr);
  EXPECT_EQ(DelayAsTheRunReadsIt(), 5);

  EXPECT_EQ(EditDelay(40, QDialogButtonBox::Ok), 5);
  EXPECT_EQ(DelayAsTheRunReadsIt(), 40);
  EXPECT_EQ(Window().GetKeptSetting(Setting::delayMs), "40");

  EXPECT_EQ(EditDelay(700, QDialogButtonBox::Cancel), 40);
  EXPECT_EQ(DelayAsTheRunReadsIt(), 40);
}

TEST_F(SettingsDialogTest, ARulesFileKeepsTheDelay) {
  EditDelay(120, QDialogButtonBox::Ok);
  const std::filesystem::path file = home_.Path() / "site.rules.json";
  ASSERT_TRUE(Window().SaveRulesFile(file));

  StepResults results;
  MainWindow second(results);
  EXPECT_EQ(second.GetKeptSetting(Setting::delayMs), "5");
  ASSERT_TRUE(second.OpenRulesFile(file));
  EXPECT_EQ(ReadIntegerSetting(second, Setting::delayMs), 120);

  // The dialog was the only place with a box for it; the window holds none.
  EXPECT_TRUE(Window().findChildren<QSpinBox*>().isEmpty());
}

// The encoding of the article files, the cleaning of titles and bodies and the
// order of the book are each a choice of two in the dialog; the run reads the
// one chosen, and a rules file keeps it.
TEST_F(SettingsDialogTest, ChoicesAreChosenFromTheirListAndKept) {
  const struct {
    Setting setting;
    const char* key;
    QStringList choices;  // UTF-8, the first one chosen at start
    const char* chosen;
  } cases[] = {
      {Setting::fileEncoding, "fileEncoding", {"GBK", "UTF-8"}, "UTF-8"},
      {Setting::bodyCleaning, "bodyCleaning", {"段落", "原样"}, "原样"},
      {Setting::bookOrder, "bookOrder", {"listing", "reverse"}, "reverse"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    QStringList shown;
    EditSettings(
        [&](QDialog& dialog) {
          auto* box = dialog.findChild<QComboBox*>(QString::fromUtf8(c.key));
          if (box == nullptr) return;
          for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
          shown << box->currentText();
          box->setCurrentText(QString::fromUtf8(c.chosen));
        },
        QDialogButtonBox::Ok);
    EXPECT_EQ(shown, c.choices + QStringList{c.choices.front()}) << "the choices, then the one chosen at start";
    EXPECT_EQ(ReadSetting(Window(), c.setting), Utf8ToGbk(c.chosen));

    const std::filesystem::path file = home_.Path() / "site.rules.json";
    ASSERT_TRUE(Window().SaveRulesFile(file));
    StepResults results;
    MainWindow second(results);
    ASSERT_TRUE(second.OpenRulesFile(file));
    EXPECT_EQ(second.GetKeptSetting(c.setting), Utf8ToGbk(c.chosen));
  }
}

}  // namespace

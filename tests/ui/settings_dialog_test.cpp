// 规则 → 设置… in the real window: the dialog shows the kept settings, OK
// changes what the run reads (from its worker thread, as the run reads it),
// Cancel changes nothing, and a rules file saved and opened keeps the value.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <thread>

#include "run/read_setting.h"
#include "run/wordings.h"
#include "tests/ui/window_fixture.h"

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

  // Opens the dialog from the menu, types `delay` into its spin box and
  // presses OK or Cancel; gives the spin box's value as the dialog opened.
  int EditDelay(int delay, QDialogButtonBox::StandardButton press) {
    int shown = -1;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      auto* box = dialog->findChild<QSpinBox*>(QStringLiteral("delayMs"));
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      if (box == nullptr || buttons == nullptr) {
        dialog->reject();
        return;
      }
      shown = box->value();
      box->setValue(delay);
      buttons->button(press)->click();
    });
    SettingsAction()->trigger();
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

}  // namespace

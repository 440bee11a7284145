// Saves pictures of the window on the sample site, for the README:
// GLEANER_SCREENSHOT=/path/to/screenshot.png window_screenshot_test
// writes the window after a run there, and beside it "-start.png", the window
// at start with the collect button disabled. Without that variable the test is skipped.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QString>
#include <cstdlib>

#include "tests/ui/window_fixture.h"

namespace {

using Id = ControlId;

TEST_F(WindowTest, SavesTheWindowAfterARun) {
  const char* target = std::getenv("GLEANER_SCREENSHOT");
  if (target == nullptr) GTEST_SKIP() << "GLEANER_SCREENSHOT names no file";

  const QString afterRun = QString::fromLocal8Bit(target);
  QString atStart = afterRun;
  atStart.replace(QStringLiteral(".png"), QStringLiteral("-start.png"));
  ASSERT_TRUE(Window().grab().save(atStart, "PNG"));

  for (int step = 1; step <= 6; ++step) Click(TestLabelOfStep(step));
  Window().SetText(Id::编辑框_目标页号, "2");
  Click(Id::按钮_采集);
  ASSERT_TRUE(WaitUntil([&] { return RunEnded(); }));
  ASSERT_TRUE(Window().grab().save(afterRun, "PNG"));
}

}  // namespace

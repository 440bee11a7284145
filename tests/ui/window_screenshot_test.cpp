// Saves a picture of the window after a run on the sample site, for the README:
// GLEANER_SCREENSHOT=/path/to/screenshot.png window_screenshot_test
// Without that variable the test is skipped.
#include <gtest/gtest.h>

#include <QPixmap>
#include <cstdlib>

#include "tests/ui/window_fixture.h"

namespace {

using Id = ControlId;

TEST_F(WindowTest, SavesTheWindowAfterARun) {
  const char* target = std::getenv("GLEANER_SCREENSHOT");
  if (target == nullptr) GTEST_SKIP() << "GLEANER_SCREENSHOT names no file";

  for (int step = 1; step <= 6; ++step) Click(TestLabelOfStep(step));
  Window().SetText(Id::编辑框_目标页号, "2");
  Click(Id::按钮_采集);
  ASSERT_TRUE(WaitUntil([&] { return RunEnded(); }));
  ASSERT_TRUE(Window().grab().save(QString::fromLocal8Bit(target), "PNG"));
}

}  // namespace

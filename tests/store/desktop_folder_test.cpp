#include "store/desktop_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/support/temporary_folder.h"

namespace {

// Points HOME (and the XDG user-dirs file Qt reads) at a temporary folder.
class DesktopFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("HOME", home_.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_.Path() / ".config").c_str(), 1);
  }
  TemporaryFolder home_;
};

TEST_F(DesktopFolderTest, IsTheDesktopWhenThereIsOne) {
  std::filesystem::create_directory(home_.Path() / "Desktop");
  EXPECT_EQ(DesktopFolder(), home_.Path() / "Desktop");
}

TEST_F(DesktopFolderTest, IsTheHomeFolderWithoutADesktop) { EXPECT_EQ(DesktopFolder(), home_.Path()); }

}  // namespace

#include "store/desktop_folder.h"

#include <gtest/gtest.h>

#include "tests/support/home_folder.h"
#include "tests/support/temporary_folder.h"
#include "text/utf8_path.h"

namespace {

// Points HOME (and the XDG user-dirs file Qt reads) at a temporary folder.
class DesktopFolderTest : public testing::Test {
 protected:
  void SetUp() override { PointHomeAt(home_.Path()); }
  TemporaryFolder home_;
};

TEST_F(DesktopFolderTest, IsTheDesktopWhenThereIsOne) {
  std::filesystem::create_directory(home_.Path() / "Desktop");
  EXPECT_EQ(DesktopFolder(), home_.Path() / "Desktop");
}

TEST_F(DesktopFolderTest, IsTheHomeFolderWithoutADesktop) {
  if (!HomeFolderFollows()) GTEST_SKIP() << kHomeFolderStays;
  EXPECT_EQ(DesktopFolder(), home_.Path());
}

// Each part of the output-folder text is a folder name Windows keeps as given.
TEST(OutputFolderPath, PartsAreNamesEverySystemKeeps) {
  struct Case {
    const char* what;
    std::string folderText;  // GBK
    std::string path;        // UTF-8, below the desktop
  };
  const Case cases[] = {
      {"plain parts", "TXT\\a/b", "TXT/a/b"},
      {"a device name", "CON\\com3.x", "_CON/_com3.x"},
      {"dots and spaces at the end", "a.\\b \\c. .", "a_/b_/c___"},
      {"refused characters", "a:b\\c?", "a_b/c_"},
      {"empty parts, . and .. are left out", "\\.\\a\\..\\", "a"},
  };
  const std::filesystem::path desktop("/desktop");
  for (const Case& c : cases) {
    EXPECT_EQ(OutputFolderPath(desktop, c.folderText), desktop / PathFromUtf8(c.path)) << c.what;
  }
}

}  // namespace

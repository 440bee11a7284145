// Article files on file systems that refuse them: full and read-only. Each case
// mounts its own small file system, which needs the right to mount; where the
// machine does not give it, the case is skipped with a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "store/article_file.h"
#include "store/atomic_file.h"
#include "tests/support/small_file_system.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

// Counts every name in the folder, so a leftover temporary file from a failed write shows as one
// more entry.
int CountEntries(const fs::path& folder) { return static_cast<int>(NamesIn(folder).size()); }

TEST(ArticleFileFaults, FullDiskKeepsTheEarlierFileAndLeavesNoTemporaryFile) {
  TemporaryFolder temporary;
  const fs::path folder = temporary.Path() / "full";
  // The second argument is false here and true for the read-only case below.
  SmallFileSystem disk(folder, false);
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here: " << disk.Error();

  ASSERT_TRUE(WriteFileAtomically(folder / ArticleFileName("title"), "first version"));
  // A body of 256 KiB, which the test expects the small file system to refuse, both when replacing
  // an existing file and when making a new one.
  const std::string tooLarge(256 * 1024, 'x');
  EXPECT_FALSE(WriteFileAtomically(folder / ArticleFileName("title"), tooLarge));
  EXPECT_FALSE(WriteFileAtomically(folder / ArticleFileName("other"), tooLarge));

  // The failed replace leaves the earlier file whole, and the failed new write leaves no file.
  EXPECT_EQ(ReadBytes(folder / "title.txt"), "first version");
  EXPECT_FALSE(fs::exists(folder / "other.txt"));
  EXPECT_EQ(CountEntries(folder), 1) << "a temporary file was left behind";
  // Once there is room again, the same folder takes articles.
  EXPECT_TRUE(WriteFileAtomically(folder / ArticleFileName("small"), "fits"));
  EXPECT_EQ(ReadBytes(folder / "small.txt"), "fits");
}

TEST(ArticleFileFaults, ReadOnlyFileSystemRefusesWithoutAFile) {
  TemporaryFolder temporary;
  const fs::path folder = temporary.Path() / "read-only";
  // Mounted read-only, so writing a file and creating a subfolder must both fail.
  SmallFileSystem disk(folder, true);
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a read-only tmpfs here: " << disk.Error();

  EXPECT_FALSE(WriteFileAtomically(folder / ArticleFileName("title"), "body"));
  EXPECT_EQ(CountEntries(folder), 0);
  EXPECT_FALSE(EnsureFolderExists(folder / "sub"));
}

// A plain file stands where the folder should be: creating the folder and writing into it both
// fail.
TEST(ArticleFileFaults, FolderThatIsAFileRefusesWithoutAFile) {
  TemporaryFolder temporary;
  const fs::path notAFolder = temporary.Path() / "TXT";
  std::ofstream(notAFolder) << "a file where the folder should be";
  EXPECT_FALSE(EnsureFolderExists(notAFolder));
  EXPECT_FALSE(WriteFileAtomically(notAFolder / ArticleFileName("title"), "body"));
  EXPECT_EQ(ReadBytes(notAFolder), "a file where the folder should be");
  // The file is untouched and stays the only entry.
  EXPECT_EQ(CountEntries(temporary.Path()), 1);
}

// A folder already holds the article's name, so the final step cannot put the file there; the
// folder survives and no temporary file remains.
TEST(ArticleFileFaults, TitleThatNamesAFolderIsRefused) {
  TemporaryFolder temporary;
  fs::create_directory(temporary.Path() / "taken.txt");
  EXPECT_FALSE(WriteFileAtomically(temporary.Path() / ArticleFileName("taken"), "body"));
  EXPECT_TRUE(fs::is_directory(temporary.Path() / "taken.txt"));
  EXPECT_EQ(CountEntries(temporary.Path()), 1) << "a temporary file was left behind";
}

}  // namespace

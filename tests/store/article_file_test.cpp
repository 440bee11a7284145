/*
 * Checks how a GBK title becomes a UTF-8 file name and how article files are written and replaced.
 * ArticleFileName replaces characters no file system takes, prefixes device names with "_", adds
 * ".txt", and cuts the name to fit 255 bytes or a shorter limit the folder leaves, keeping any "
 * (n)" and the extension. WriteFileAtomically writes the whole body or nothing and leaves no
 * temporary file, and EnsureFolderExists creates a folder and every missing parent. A
 * LongestNameIn result is passed to ArticleFileName so that a deep folder still gets a path the
 * system can open.
 */
#include "store/article_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "store/atomic_file.h"
#include "store/path_limit.h"
#include "tests/support/gbk_literal.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"
#include "text/utf8_path.h"

namespace fs = std::filesystem;

namespace {

// One title with the name it must give; title is GBK bytes and fileName is UTF-8.
struct NameCase {
  const char* what;
  std::string title;     // GBK
  std::string fileName;  // UTF-8
};

// A byte that is no GBK character, a cut lead byte, path separators, the characters Windows
// refuses and control characters each become "_". Device names CON, NUL, AUX, PRN and COM1–9 and
// LPT1–9 in any case get a "_" prefix, even with an extension after them.
TEST(ArticleFileName, TitleBecomesAUtf8NameThatFitsTheFileSystem) {
  // Worked cuts: 300 x become 251 + ".txt" = 255 bytes; "_PRN." takes 5 bytes, leaving 246 x. For
  // 长 at 3 bytes, 83 fill 249 and 84 would reach 256; "xxx" plus 83 of them would be 256, so one
  // character is dropped.
  const NameCase cases[] = {
      {"ASCII", "Hello", "Hello.txt"},
      {"Chinese", Gbk("问答：AB？"), "问答：AB？.txt"},
      {"a byte that is no GBK character",
       "a\xFF"
       "b",
       "a_b.txt"},
      {"a lead byte at the end", "ab\x81", "ab_.txt"},
      {"a slash cannot reach outside the folder", "a/b", "a_b.txt"},
      {"one dot", ".", "..txt"},
      {"two dots", "..", "...txt"},
      {"three dots", "...", "....txt"},
      {"what Windows refuses in a name", "a:b*c?d\"e<f>g|h\\i", "a_b_c_d_e_f_g_h_i.txt"},
      {"a control character", "a\tb", "a_b.txt"},
      {"a dot at the end stays before the extension", "a.", "a..txt"},
      {"a space at the end stays before the extension", "a ", "a .txt"},
      {"a device name", "CON", "_CON.txt"},
      {"a device name in any case", "nul", "_nul.txt"},
      {"a device name with an extension", "AUX.tar", "_AUX.tar.txt"},
      {"a device name with spaces before the extension", "PRN  .x", "_PRN  .x.txt"},
      {"a numbered device", "COM1", "_COM1.txt"},
      {"the last numbered device", "lpt9", "_lpt9.txt"},
      {"no device: COM0", "COM0", "COM0.txt"},
      {"no device: a longer name", "CONSOLE", "CONSOLE.txt"},
      {"no device: a name that only ends in one", "XCON", "XCON.txt"},
      {"a device name cut to fit", "PRN." + Repeat("x", 300), "_PRN." + Repeat("x", 246) + ".txt"},
      // 251 + 4 bytes is the longest name.
      {"ASCII cut at 251 bytes", Repeat("x", 300), Repeat("x", 251) + ".txt"},
      {"ASCII of exactly 251 bytes", Repeat("x", 251), Repeat("x", 251) + ".txt"},
      // A Chinese character takes 3 bytes in UTF-8: 83 of them fill 249.
      {"300 Chinese characters", Gbk(Repeat("长", 300)), Repeat("长", 83) + ".txt"},
      {"one byte before", "x" + Gbk(Repeat("长", 300)), "x" + Repeat("长", 83) + ".txt"},
      {"two bytes before", "xx" + Gbk(Repeat("长", 300)), "xx" + Repeat("长", 83) + ".txt"},
      {"three bytes before: a character less", "xxx" + Gbk(Repeat("长", 300)), "xxx" + Repeat("长", 82) + ".txt"},
  };
  // Each case checks both the exact name and the 255-byte ceiling, so a right name that grew too
  // long would still fail.
  for (const NameCase& c : cases) {
    EXPECT_EQ(Utf8OfPath(ArticleFileName(c.title)), c.fileName) << c.what;
    EXPECT_LE(Utf8OfPath(ArticleFileName(c.title)).size(), 255u) << c.what;
  }
}

// longestName counts UTF-16 units, so one 长 counts as 1 here but as 3 bytes against the 255-byte
// ceiling.
struct LimitCase {
  const char* what;
  std::string title;  // GBK
  int number;
  std::size_t longestName;  // UTF-16 units
  std::string fileName;     // UTF-8
};

// Where a folder's path leaves a file name fewer characters than the file
// system's 255 bytes, the name is shortened to what it leaves.
TEST(ArticleFileName, ShortensTheNameToWhatTheFolderLeaves) {
  // With 100 units, 96 x + ".txt" fill it; " (12).txt" takes 9, leaving 91. At 50, 长 gives 46 + 4;
  // at 100, 96 of them would be 288 bytes, so the byte ceiling gives 83. "_PRN." + 41 + ".txt"
  // makes 50; a limit of 5 leaves "H", and 4 leaves no character, so the name stays whole.
  const LimitCase cases[] = {
      {"a short title fits", "Hello", 1, 100, "Hello.txt"},
      {"ASCII", Repeat("x", 300), 1, 100, Repeat("x", 96) + ".txt"},
      {"exactly the limit", Repeat("x", 96), 1, 100, Repeat("x", 96) + ".txt"},
      {"Chinese, counted by characters", Gbk(Repeat("长", 300)), 1, 50, Repeat("长", 46) + ".txt"},
      {"Chinese, where the 255 bytes are the nearer limit", Gbk(Repeat("长", 300)), 1, 100, Repeat("长", 83) + ".txt"},
      {"a number keeps its place", Repeat("x", 300), 12, 100, Repeat("x", 91) + " (12).txt"},
      {"a device name keeps its front", "PRN." + Repeat("x", 300), 1, 50, "_PRN." + Repeat("x", 41) + ".txt"},
      {"room for one character", "Hello", 1, 5, "H.txt"},
      {"no room for one character: the name stays whole", "Hello", 1, 4, "Hello.txt"},
  };
  for (const LimitCase& c : cases) {
    EXPECT_EQ(Utf8OfPath(ArticleFileName(c.title, c.number, c.longestName)), c.fileName) << c.what;
  }
}

TEST(ArticleFileWrite, WritesTheBodyBytesUnchangedAndReplacesAnEarlierFile) {
  TemporaryFolder folder;
  // The body mixes GBK lines with bytes that are no GBK text, to show the bytes are written as
  // given and not converted.
  const std::string body = Gbk("第一行\r\n第二行\r\n") + "\x81\xFF end";

  ASSERT_TRUE(WriteFileAtomically(folder.Path() / ArticleFileName(Gbk("标题")), "an earlier, longer article body"));
  // The new body is shorter than the earlier one, so the read-back also shows no tail of the old
  // file remains.
  ASSERT_TRUE(WriteFileAtomically(folder.Path() / ArticleFileName(Gbk("标题")), body));
  EXPECT_EQ(ReadBytes(folder.Path() / PathFromUtf8("标题.txt")), body);

  ASSERT_TRUE(WriteFileAtomically(folder.Path() / ArticleFileName("empty"), ""));
  EXPECT_EQ(ReadBytes(folder.Path() / "empty.txt"), "");

  EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"标题.txt", "empty.txt"}));  // no temporary file
}

// ".", ".." and "..." gain ".txt" and so never name the folder itself or its parent; the outer
// folder still holds only TXT.
TEST(ArticleFileWrite, AwkwardTitlesStayInsideTheFolder) {
  TemporaryFolder outer;
  const fs::path folder = outer.Path() / "TXT";
  ASSERT_TRUE(EnsureFolderExists(folder));
  const std::string longTitle = Gbk(Repeat("长", 300));
  for (const std::string& title : {std::string("."), std::string(".."), std::string("..."), longTitle}) {
    EXPECT_TRUE(WriteFileAtomically(folder / ArticleFileName(title), "body of " + title.substr(0, 3)));
  }
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"..txt", "...txt", "....txt", Repeat("长", 83) + ".txt"}));
  // The body of ".." is "body of .." because the first three bytes of the title are taken.
  EXPECT_EQ(ReadBytes(folder / "...txt"), "body of ..");
  EXPECT_EQ(NamesIn(outer.Path()), (std::set<std::string>{"TXT"}));
}

// Titles that name a device, a stream or a subfolder on Windows, or that
// Windows would make one name, each get a file of their own, on every system.
TEST(ArticleFileWrite, TitlesWindowsTreatsAlikeOrAsDevicesGetFilesOfTheirOwn) {
  TemporaryFolder folder;
  for (const std::string title : {"CON", "con.txt", "LPT1", "a:b", "a.", "a", "a "}) {
    EXPECT_TRUE(WriteFileAtomically(folder.Path() / ArticleFileName(title), "body of " + title)) << title;
  }
  EXPECT_EQ(NamesIn(folder.Path()),
            (std::set<std::string>{"_CON.txt", "_con.txt.txt", "_LPT1.txt", "a_b.txt", "a..txt", "a.txt", "a .txt"}));
  EXPECT_EQ(ReadBytes(folder.Path() / "_CON.txt"), "body of CON");
  EXPECT_EQ(ReadBytes(folder.Path() / "a..txt"), "body of a.");
  EXPECT_EQ(ReadBytes(folder.Path() / "a .txt"), "body of a ");
}

// A path longer than Windows' old limit of 260 characters still gets its file.
TEST(ArticleFileWrite, APathLongerThan260CharactersGetsItsFile) {
  TemporaryFolder outer;
  // Two 100-character folders plus a 204-byte name pass 400 bytes; the file is written twice to
  // show replacing works at that length too.
  const fs::path folder = outer.Path() / Repeat("f", 100) / Repeat("g", 100);
  ASSERT_TRUE(EnsureFolderExists(folder));
  const fs::path file = folder / ArticleFileName(Repeat("t", 200));
  ASSERT_GT(Utf8OfPath(file).size(), 400u);
  EXPECT_TRUE(WriteFileAtomically(file, "long"));
  EXPECT_TRUE(WriteFileAtomically(file, "longer"));
  EXPECT_EQ(ReadBytes(file), "longer");
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{Repeat("t", 200) + ".txt"}));
}

// On Windows the whole path of an article file stays within what every
// program opens (259 characters), however deep its folder; Debian sets no
// limit short of the 255 bytes of a name.
TEST(ArticleFileWrite, ADeepFolderKeepsTheWholePathWithinWhatTheSystemOpens) {
  TemporaryFolder outer;
  const fs::path folder = outer.Path() / Repeat("f", 150);
  ASSERT_TRUE(EnsureFolderExists(folder));
  // The name limit this folder leaves, passed to ArticleFileName so the whole path fits.
  const std::size_t longest = LongestNameIn(folder);
  const fs::path file = folder / ArticleFileName(Repeat("t", 300), 1, longest);
  EXPECT_TRUE(WriteFileAtomically(file, "deep"));
  EXPECT_EQ(ReadBytes(file), "deep");
#ifdef _WIN32
  EXPECT_EQ(fs::absolute(file).native().size(), 259u) << Utf8OfPath(file);
#else
  // Here no limit is set, so the 255-byte cut alone gives 251 t plus ".txt".
  EXPECT_EQ(longest, kNoNameLimit);
  EXPECT_EQ(Utf8OfPath(file.filename()), Repeat("t", 251) + ".txt");
#endif
}

// The write does not create a missing folder; when the final step fails, the bytes already written
// are removed as well.
TEST(ArticleFileWrite, FailsWithoutLeavingAnythingBehind) {
  TemporaryFolder folder;
  // The folder does not exist.
  EXPECT_FALSE(WriteFileAtomically(folder.Path() / "missing" / ArticleFileName("title"), "body"));
  EXPECT_FALSE(fs::exists(folder.Path() / "missing"));

  // A folder holds the article's name: the rename fails after the write.
  fs::create_directory(folder.Path() / "taken.txt");
  EXPECT_FALSE(WriteFileAtomically(folder.Path() / ArticleFileName("taken"), "body"));
  EXPECT_TRUE(fs::is_directory(folder.Path() / "taken.txt"));
  EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"taken.txt"}));
}

// Creates each missing folder on the way, accepts one that exists, and fails when a file stands at
// the path or anywhere above it.
TEST(EnsureFolderExists, CreatesEveryMissingFolderAndSaysWhenItCannot) {
  TemporaryFolder folder;
  EXPECT_TRUE(EnsureFolderExists(folder.Path() / "a" / "b" / "c"));
  EXPECT_TRUE(fs::is_directory(folder.Path() / "a" / "b" / "c"));
  EXPECT_TRUE(EnsureFolderExists(folder.Path() / "a"));  // already there

  std::ofstream(folder.Path() / "file") << "x";
  EXPECT_FALSE(EnsureFolderExists(folder.Path() / "file"));
  EXPECT_FALSE(EnsureFolderExists(folder.Path() / "file" / "below"));
}

}  // namespace

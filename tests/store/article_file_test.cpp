#include "store/article_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "store/atomic_file.h"
#include "tests/support/gbk_literal.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

struct NameCase {
  const char* what;
  std::string title;     // GBK
  std::string fileName;  // UTF-8
};

TEST(ArticleFileName, TitleBecomesAUtf8NameThatFitsTheFileSystem) {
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
      // 251 + 4 bytes is the longest name.
      {"ASCII cut at 251 bytes", Repeat("x", 300), Repeat("x", 251) + ".txt"},
      {"ASCII of exactly 251 bytes", Repeat("x", 251), Repeat("x", 251) + ".txt"},
      // A Chinese character takes 3 bytes in UTF-8: 83 of them fill 249.
      {"300 Chinese characters", Gbk(Repeat("长", 300)), Repeat("长", 83) + ".txt"},
      {"one byte before", "x" + Gbk(Repeat("长", 300)), "x" + Repeat("长", 83) + ".txt"},
      {"two bytes before", "xx" + Gbk(Repeat("长", 300)), "xx" + Repeat("长", 83) + ".txt"},
      {"three bytes before: a character less", "xxx" + Gbk(Repeat("长", 300)), "xxx" + Repeat("长", 82) + ".txt"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(ArticleFileName(c.title).string(), c.fileName) << c.what;
    EXPECT_LE(ArticleFileName(c.title).string().size(), 255u) << c.what;
  }
}

TEST(ArticleFileWrite, WritesTheBodyBytesUnchangedAndReplacesAnEarlierFile) {
  TemporaryFolder folder;
  const std::string body = Gbk("第一行\r\n第二行\r\n") + "\x81\xFF end";

  ASSERT_TRUE(WriteFileAtomically(folder.Path() / ArticleFileName(Gbk("标题")), "an earlier, longer article body"));
  ASSERT_TRUE(WriteFileAtomically(folder.Path() / ArticleFileName(Gbk("标题")), body));
  EXPECT_EQ(ReadBytes(folder.Path() / "标题.txt"), body);

  ASSERT_TRUE(WriteFileAtomically(folder.Path() / ArticleFileName("empty"), ""));
  EXPECT_EQ(ReadBytes(folder.Path() / "empty.txt"), "");

  EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"标题.txt", "empty.txt"}));  // no temporary file
}

TEST(ArticleFileWrite, AwkwardTitlesStayInsideTheFolder) {
  TemporaryFolder outer;
  const fs::path folder = outer.Path() / "TXT";
  ASSERT_TRUE(EnsureFolderExists(folder));
  const std::string longTitle = Gbk(Repeat("长", 300));
  for (const std::string& title : {std::string("."), std::string(".."), std::string("..."), longTitle}) {
    EXPECT_TRUE(WriteFileAtomically(folder / ArticleFileName(title), "body of " + title.substr(0, 3)));
  }
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"..txt", "...txt", "....txt", Repeat("长", 83) + ".txt"}));
  EXPECT_EQ(ReadBytes(folder / "...txt"), "body of ..");
  EXPECT_EQ(NamesIn(outer.Path()), (std::set<std::string>{"TXT"}));
}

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

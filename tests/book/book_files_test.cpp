// The book files: the text with its table of contents, and an EPUB that stays
// valid whatever characters the titles and bodies hold.
#include "book/book_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "book/book_text.h"
#include "book/xml_text.h"
#include "tests/support/epubcheck.h"
#include "tests/support/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as stored, with no line-end translation, which the ZIP offsets
// checked below need.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// XmlEscaped must keep a result well-formed XML whatever bytes it gets.
TEST(XmlEscapedTest, EscapesMarkupAndLeavesOutWhatXmlForbids) {
  struct Case {
    std::string in, out;
  };
  // The five markup characters become entities, quotes included. Controls other than tab, LF and
  // CR are dropped, as are the noncharacters U+FFFE and U+FFFF. Every byte of malformed UTF-8 goes
  // too. The explicit length 16 takes in every byte of that literal, its closing NUL too, so the
  // NULs reach XmlEscaped and are dropped.
  const std::vector<Case> cases = {
      {"a < b && c > d", "a &lt; b &amp;&amp; c &gt; d"},
      {"\"引号\" 'x'", "&quot;引号&quot; &#39;x&#39;"},
      {"]]><![CDATA[", "]]&gt;&lt;![CDATA["},
      {"tab\tlf\ncr\r", "tab\tlf\ncr\r"},
      {std::string("nul\0bell\x07\x0B\x1F end", 16), "nulbell end"},
      {"\xEF\xBF\xBE\xEF\xBF\xBF中", "中"},            // U+FFFE, U+FFFF
      {"\xC0\xAF\xED\xA0\x80\xFF\xE4\xB8", ""},        // overlong, surrogate, stray and cut bytes
      {"\xF0\x9F\x93\x96 书", "\xF0\x9F\x93\x96 书"},  // beyond the BMP stays
  };
  for (const Case& c : cases) EXPECT_EQ(XmlEscaped(c.in), c.out) << c.in;
}

// The layout is the title, a blank line, "目录", then one line per chapter title. Each chapter
// follows after two blank lines, as its title, a blank line and its body. CRLF and a lone CR both
// become LF.
TEST(BookTextTest, TitleContentsThenChaptersInOrderWithLfLineEnds) {
  const std::vector<BookChapter> chapters = {BookChapter("第一章", "甲\r\n乙"), BookChapter("第二章", "丙\r丁\r\n")};
  EXPECT_EQ(BookText("书", chapters), "书\n\n目录\n第一章\n第二章\n\n\n第一章\n\n甲\n乙\n\n\n第二章\n\n丙\n丁\n");
  // With no chapters the text ends right after the contents heading.
  EXPECT_EQ(BookText("书", {}), "书\n\n目录\n");
}

TEST(BookFilesTest, EveryCharacterAChapterMayHoldGivesAValidEpub) {
  TemporaryFolder folder;
  std::string controls;
  // Every control byte 1..0x1F goes into one title and one body.
  for (char c = 1; c < 0x20; ++c) controls += c;
  const std::vector<BookChapter> chapters = {
      BookChapter("第一章 <b>&amp;\"'", "<script>alert(1)</script>\r\n&nbsp; & ]]>"),
      BookChapter("", ""),  // no title, no body
      BookChapter("控制" + controls, "正文" + controls + "\r\n\r\n   \r\n末行"),
      {"\x81\xFF\x80", std::string("\0\x80\xFF", 3)},  // bytes that are not UTF-8
  };
  // A book name holding "/" and "<>" must still give a text file directly inside the folder.
  const BookFiles files = BookFilesOf(folder.Path(), "书/名 <测试>");
  EXPECT_EQ(files.text.parent_path(), folder.Path());
  EXPECT_EQ(files.epub.extension(), ".epub");
  ASSERT_TRUE(WriteBook(files, "书/名 <测试>", chapters));
  EXPECT_TRUE(fs::is_regular_file(files.text));
  const std::string epub = ReadAll(files.epub);
  // A ZIP local header is 30 bytes, and the name follows it. So "mimetype" at offset 30, directly
  // followed by its content, requires that entry to come first, stored uncompressed and with no
  // extra field.
  EXPECT_EQ(epub.substr(30, 28), "mimetypeapplication/epub+zip");
  // Without epubcheck this test still passes after the byte check, where the next one is skipped.
  if (!EpubcheckInstalled()) {
    std::printf("epubcheck is not installed: the EPUB was not checked by it\n");
    return;
  }
  std::string report;
  EXPECT_TRUE(EpubcheckAccepts(files.epub, report)) << report;
}

TEST(BookFilesTest, ABookOfNoChapterIsStillAValidEpub) {
  TemporaryFolder folder;
  const BookFiles files = BookFilesOf(folder.Path(), "空书");
  ASSERT_TRUE(WriteBook(files, "空书", {}));
  if (!EpubcheckInstalled()) GTEST_SKIP() << "epubcheck is not installed";
  std::string report;
  EXPECT_TRUE(EpubcheckAccepts(files.epub, report)) << report;
}

TEST(BookFilesTest, AFileThatCannotBeWrittenIsNamedAndNothingIsLeftBehind) {
  TemporaryFolder folder;
  const BookFiles files = BookFilesOf(folder.Path(), "书");
  // A directory at the text file's path makes writing the text fail.
  fs::create_directories(files.text);  // a folder where the text should go
  const std::vector<BookChapter> chapters = {BookChapter("一", "二")};
  const Result<void, fs::path> written = WriteBook(files, "书", chapters);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.Problem(), files.text);
  // Only the directory made above may remain, so a failed write leaves no EPUB and no temporary
  // file behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) ++entries;
  EXPECT_EQ(entries, 1);
}

}  // namespace

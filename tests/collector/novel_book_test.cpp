// gleaner-collect on a novel site whose chapters are split over pages: each
// chapter's file holds every page it can reach, without the next-page link,
// and --book makes a text and an EPUB of the chapters in listing order.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/collector/collector_process.h"
#include "tests/support/epubcheck.h"
#include "tests/support/temporary_folder.h"
#include "text/gbk_codec.h"
#include "text/utf8_path.h"
#include "tools/site_layouts/paged_novel_site.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The non-blank lines of a text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : text + "\n") {
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
    line.clear();
  }
  return lines;
}

// The chapter's title as the run cleans it: chapter 3's references are read
// as its characters, then the quotes and blanks go and the angle brackets
// become book-title marks, as typed ones would.
std::string CleanedTitle(std::size_t index) {
  return index == 2 ? "第三章书信《与》&'符号'" : NovelChapters()[index].title;
}

// The chapter's paragraphs as step ⑤ cleans them: as the site wrote them,
// chapter 3's line of symbols (written as references) included.
std::vector<std::string> CleanedParagraphs(int chapter) { return NovelChapterParagraphs(chapter); }

class NovelBookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(site_.Start());
    rules_ = home_.Path() / "novel.rules.json";
    std::ofstream(rules_) << site_.RulesJson("小说");
    out_ = home_.Path() / "out";
  }

  PagedNovelSite site_;
  TemporaryFolder home_;
  fs::path rules_;
  fs::path out_;
};

TEST_F(NovelBookTest, ChaptersJoinTheirPagesAndMakeOneBookInListingOrder) {
  const CollectorResult result =
      RunCollector({Utf8OfPath(rules_), "--out", Utf8OfPath(out_), "--book", "山村记"}, home_.Path());
  EXPECT_EQ(result.status, 1) << result.out << result.err;  // the chapter the site no longer serves
  const std::vector<NovelChapter>& chapters = NovelChapters();

  // Each chapter's file: every page it reaches, in order, and no link text.
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const fs::path file = out_ / PathFromUtf8(CleanedTitle(i) + ".txt");
    const std::string body = GbkToUtf8(ReadAll(file));
    EXPECT_EQ(Lines(body), CleanedParagraphs(number)) << file;
    EXPECT_EQ(body.find("下一页"), std::string::npos) << file;
  }

  // The log says how many pages each joined chapter read and why it stopped.
  for (const char* line :
       {"【分页：共2页，末页没有下一页链接】", "【分页：共3页，末页没有下一页链接】",
        "【分页：共1页，下一页无法读取或没有正文，保留已读的页】", "【分页：共2页，下一页链接指向已读过的页】",
        "【分页：共2页，下一页链接不在文章地址之内】"}) {
    EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
  }
  EXPECT_NE(
      result.out.find("【未收入书中：" + site_.ListingTemplate().substr(0, site_.ListingTemplate().find("/book")) +
                      kNovelMissingChapterPath + "】"),
      std::string::npos)
      << result.out;

  // The text: title, table of contents, then each chapter under its heading, in listing order.
  const std::string text = ReadAll(out_ / u8"山村记.txt");
  std::string contents = "山村记\n\n目录\n";
  for (std::size_t i = 0; i < chapters.size(); ++i) contents += CleanedTitle(i) + "\n";
  EXPECT_TRUE(text.starts_with(contents)) << text.substr(0, 400);
  std::size_t at = contents.size();
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    const std::size_t heading = text.find("\n" + CleanedTitle(i) + "\n", at);
    ASSERT_NE(heading, std::string::npos) << CleanedTitle(i);
    for (const std::string& paragraph : CleanedParagraphs(static_cast<int>(i) + 1)) {
      EXPECT_NE(text.find(paragraph, heading), std::string::npos) << paragraph;
    }
    at = heading + 1;
  }
  EXPECT_EQ(text.find("失踪"), std::string::npos);
  EXPECT_EQ(text.find("下一页"), std::string::npos);

  // The EPUB: a zip whose first entry is the uncompressed media type.
  const std::string epub = ReadAll(out_ / u8"山村记.epub");
  ASSERT_GT(epub.size(), 58u);
  EXPECT_EQ(epub.substr(0, 4), std::string("PK\x03\x04", 4));
  EXPECT_EQ(epub.substr(30, 28), "mimetypeapplication/epub+zip");
  for (const auto& entry : fs::directory_iterator(out_)) {
    EXPECT_EQ(Utf8OfPath(entry.path().filename()).find(".tmp"), std::string::npos) << entry.path();
  }
  if (!EpubcheckInstalled()) {
    std::printf("epubcheck is not installed: the EPUB was not checked by it\n");
    return;
  }
  std::string report;
  EXPECT_TRUE(EpubcheckAccepts(out_ / u8"山村记.epub", report)) << report;
}

TEST_F(NovelBookTest, StepFiveTestShowsTheJoinedBodyAndHowManyPagesItRead) {
  const CollectorResult result = RunCollector({Utf8OfPath(rules_), "--test"}, home_.Path());
  EXPECT_EQ(result.status, 0) << result.out;
  const std::size_t stepFive = result.out.find("【第⑤步】");
  ASSERT_NE(stepFive, std::string::npos) << result.out;
  const std::string shown = result.out.substr(stepFive, result.out.find("【第⑥步】") - stepFive);
  for (const std::string& paragraph : CleanedParagraphs(1))
    EXPECT_NE(shown.find(paragraph), std::string::npos) << shown;
  EXPECT_NE(shown.find("【正文共2页，末页没有下一页链接】"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("下一页</a>"), std::string::npos) << shown;
}

// A site that lists its newest article first reads backwards: --book-order
// reverse (the bookOrder setting) turns the book round, the files stay as they are.
TEST_F(NovelBookTest, BookOrderReverseTurnsTheChaptersRound) {
  const CollectorResult result = RunCollector(
      {Utf8OfPath(rules_), "--out", Utf8OfPath(out_), "--book", "山村记", "--book-order", "reverse"}, home_.Path());
  EXPECT_EQ(result.status, 1) << result.out << result.err;  // the chapter the site no longer serves
  std::string contents = "山村记\n\n目录\n";
  for (std::size_t i = NovelChapters().size(); i-- > 0;) contents += CleanedTitle(i) + "\n";
  const std::string text = ReadAll(out_ / u8"山村记.txt");
  EXPECT_TRUE(text.starts_with(contents)) << text.substr(0, 400);
}

// A daily run with --new-only fetches no chapter it saved before, and the
// book, made from every chapter the folder records, is the same; a chapter
// file deleted by hand is fetched again.
TEST_F(NovelBookTest, ABookOfANewOnlyRunHoldsEveryRecordedChapter) {
  ASSERT_EQ(RunCollector({Utf8OfPath(rules_), "--out", Utf8OfPath(out_), "--book", "山村记"}, home_.Path()).status, 1);
  const std::string firstBook = ReadAll(out_ / u8"山村记.txt");
  fs::remove(out_ / PathFromUtf8(CleanedTitle(1) + ".txt"));

  const CollectorResult again =
      RunCollector({Utf8OfPath(rules_), "--out", Utf8OfPath(out_), "--new-only", "--book", "山村记"}, home_.Path());
  EXPECT_EQ(again.status, 1) << again.out << again.err;
  std::size_t skipped = 0;
  for (std::size_t at = again.out.find("【已跳过："); at != std::string::npos;
       at = again.out.find("【已跳过：", at + 1)) {
    ++skipped;
  }
  EXPECT_EQ(skipped, NovelChapters().size() - 1) << again.out;
  EXPECT_NE(again.out.find("【采集成功：" + CleanedTitle(1) + "】"), std::string::npos) << again.out;
  EXPECT_EQ(ReadAll(out_ / u8"山村记.txt"), firstBook);
}

// 自动识别 sees the chapters' "下一页" links and suggests following them.
TEST_F(NovelBookTest, SuggestionFindsTheNextPageLinkText) {
  const fs::path written = home_.Path() / "suggested.rules.json";
  const CollectorResult result =
      RunCollector({"--suggest", site_.ListingTemplate(), "--write", Utf8OfPath(written)}, home_.Path());
  ASSERT_TRUE(fs::exists(written)) << result.out << result.err;
  EXPECT_NE(ReadAll(written).find("\"bodyNextPage\": \"下一页\""), std::string::npos) << ReadAll(written);
  EXPECT_NE(result.err.find("沿“下一页”链接"), std::string::npos) << result.err;
}

TEST_F(NovelBookTest, BookNeedsANameAndOnlyGoesWithACollection) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{Utf8OfPath(rules_), "--book"},
                                                    {Utf8OfPath(rules_), "--book", " "},
                                                    {Utf8OfPath(rules_), "--test", "--book", "x"},
                                                    {"--suggest", "http://127.0.0.1:1/(*)", "--book", "x"}}) {
    const CollectorResult result = RunCollector(arguments, home_.Path());
    EXPECT_EQ(result.status, 2) << arguments.back() << result.err;
    EXPECT_FALSE(result.err.empty());
  }
}

TEST_F(NovelBookTest, AnUnwritableBookIsReportedAndLeavesNoFile) {
  fs::create_directories(out_);
  fs::create_directories(out_ / u8"山村记.epub");  // a folder where the book file should go
  const CollectorResult result =
      RunCollector({Utf8OfPath(rules_), "--out", Utf8OfPath(out_), "--book", "山村记"}, home_.Path());
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("【合并成书失败：无法写入 "), std::string::npos) << result.err;
  EXPECT_TRUE(fs::is_directory(out_ / u8"山村记.epub"));
}

}  // namespace

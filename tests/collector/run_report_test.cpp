// What a run without a window prints: log lines, tallies, progress line, summary.
#include "collector/run_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "tests/support/gbk_literal.h"

namespace {

// The elapsed time a test sees depends on the machine; its form does not.
std::string WithoutElapsed(const std::string& text) {
  return std::regex_replace(text, std::regex("用时 [0-9]+:[0-9]{2}"), "用时 M:SS");
}

// A stream in memory whose whole content can be read back.
class CapturedStream {
 public:
  CapturedStream() : file_(std::tmpfile(), &std::fclose) {}
  std::FILE* get() const { return file_.get(); }
  std::string Text() const {
    std::fflush(file_.get());
    std::rewind(file_.get());
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file_.get())) text.append(buffer, n);
    return text;
  }

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
};

ArticleFailed Failed(std::string address, std::string_view titleUtf8, ArticleFailureKind kind) {
  ArticleFailed event{.address = std::move(address), .title = Gbk(titleUtf8), .reason = {}};
  event.reason.kind = kind;
  return event;
}

// A run's events for three articles: one saved, one not collected, one
// collected but not saved.
void FeedThreeArticles(RunReport& report) {
  report.On(RunStarted{});
  report.On(ListingPageStarted{3});
  report.On(ArticleStarted{"http://a/1.html"});
  report.On(ArticleSaved{
      .address = "http://a/1.html", .title = Gbk("第一篇"), .file = std::filesystem::path(u8"/out/第一篇.txt")});
  report.On(ArticleStarted{"http://a/2.html"});
  report.On(Failed("http://a/2.html", "第二篇", ArticleFailureKind::titleOrBodyNotFound));
  report.On(ArticleStarted{"http://a/3.html"});
  report.On(Failed("http://a/3.html", "第三篇", ArticleFailureKind::fileNotWritten));
}

TEST(RunReportTest, PrintsEachWholeLogLineAsUtf8WithLfAndCountsTheArticles) {
  CapturedStream out;
  RunReport report(out.get(), nullptr, false, "10");
  FeedThreeArticles(report);
  report.On(ArticleStarted{"http://a/4.html"});
  EXPECT_EQ(out.Text(),
            "文章地址：http://a/1.html 【采集成功：第一篇】\n"
            "文章地址：http://a/2.html 【采集失败】找不到正文\n"
            "文章地址：http://a/3.html 【保存失败：第三篇】无法写入文件：\n");
  EXPECT_EQ(report.Figures().saved, 1);
  EXPECT_EQ(report.Figures().failed, 2);
  EXPECT_EQ(report.Figures().page, 3);

  report.On(RunEnded{.saved = 1, .failed = 2, .ending = RunEnding::finished});
  report.Finish();
  EXPECT_TRUE(
      WithoutElapsed(out.Text()).ends_with("文章地址：http://a/4.html\n【结束】 已保存 1 篇，失败 2 篇，用时 M:SS\n"))
      << out.Text();
}

TEST(RunReportTest, QuietPrintsOnlyTheSummaryAndNoProgress) {
  CapturedStream out;
  CapturedStream progress;
  RunReport report(out.get(), progress.get(), true, "10");
  FeedThreeArticles(report);
  report.Tick();
  report.On(RunEnded{.saved = 1, .failed = 2, .ending = RunEnding::stopped});
  report.Finish();
  EXPECT_EQ(WithoutElapsed(out.Text()), "【已停止】 已保存 1 篇，失败 2 篇，用时 M:SS\n");
  EXPECT_EQ(progress.Text(), "");
}

TEST(RunReportTest, ProgressLineIsRewrittenInPlaceAndClearedBeforeEachLogLine) {
  CapturedStream out;
  CapturedStream progress;
  RunReport report(out.get(), progress.get(), false, "10");
  FeedThreeArticles(report);
  const std::string shown = WithoutElapsed(progress.Text());
  EXPECT_TRUE(shown.ends_with("\r\x1b[K正在第3页（目标第10页）  已保存 1 篇  失败 2 篇  用时 M:SS")) << shown;
  EXPECT_EQ(shown.find('\n'), std::string::npos);  // one line, never a new one
  report.Finish();
  EXPECT_TRUE(progress.Text().ends_with("\r\x1b[K"));  // the summary stands on a clean line
}

TEST(RunReportTest, ElapsedTextAndProgressBeforeTheFirstPage) {
  EXPECT_EQ(ElapsedText(999), "0:00");
  EXPECT_EQ(ElapsedText(7'000), "0:07");
  EXPECT_EQ(ElapsedText(12 * 60'000), "12:00");
  EXPECT_EQ(ElapsedText(3'723'000), "1:02:03");
  EXPECT_EQ(ProgressLineText({.page = 0, .targetPage = "-1", .saved = 0, .failed = 0, .elapsedMs = 0}),
            "正在开始（目标第-1页）  已保存 0 篇  失败 0 篇  用时 0:00");
}

TEST(RunReportTest, LogTextForTerminalDropsTheCarriageReturnsOfLineEndsAndEscapesOtherControls) {
  EXPECT_EQ(LogTextForTerminal(Gbk("甲\r\n\r\n乙\r丙\n丁")), "甲\n\n乙\\x0d丙\n丁");
  EXPECT_EQ(LogTextForTerminal(std::string("a\x81", 2)), "a?");  // a stray byte
  // A page title that would retitle the terminal window.
  EXPECT_EQ(LogTextForTerminal(Gbk("标题\x1b]0;owned\x07\r\n")), "标题\\x1b]0;owned\\x07\n");
}

}  // namespace

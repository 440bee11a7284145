// The window and gleaner-collect on the same rules: the rules saved from the
// real window (offscreen), the window's run started by its own clicks, then the
// collector as a child process on the saved file. Both must ask the site for
// the same pages in the same order, write the same files byte for byte and
// show the same log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collector/run_report.h"
#include "rules/rules_file.h"
#include "run/step_tests.h"
#include "tests/collector/collector_process.h"
#include "tests/ui/window_fixture.h"
#include "text/utf8_path.h"

namespace fs = std::filesystem;

namespace {

using Id = ControlId;

std::vector<std::string> RequestsSince(const SampleSite& site, std::size_t count) {
  const std::vector<std::string> requests = site.RequestLog();
  return {requests.begin() + static_cast<std::ptrdiff_t>(count), requests.end()};
}

class WindowAndCollectorTest : public WindowTest {};

TEST_F(WindowAndCollectorTest, TheSameRulesGiveTheSameRequestsFilesAndLogLines) {
  // A user's rules: three pages, a rule of their own and two filters ticked.
  Window().SetText(Id::编辑框_目标页号, "3");
  Window().SetText(Id::编辑框_欲替换文本, Text(Id::编辑框_欲替换文本) + Gbk("\r\n正文"));
  Window().SetText(Id::编辑框_待替换文本, Text(Id::编辑框_待替换文本) + Gbk("\r\n内容"));
  Window().SetTicked(Id::选择框1, true);
  Window().SetTicked(Id::选择框3, true);
  const fs::path rules = home_.Path() / u8"新闻站.rules.json";
  ASSERT_TRUE(WriteRulesFile(rules, CollectRules(Window())));

  for (int step = 1; step <= 6; ++step) Click(TestLabelOfStep(step));
  ASSERT_TRUE(Enabled(Id::按钮_采集));
  const std::size_t beforeWindowRun = site_.RequestLog().size();
  Click(Id::按钮_采集);
  ASSERT_TRUE(WaitUntil([this] { return RunEnded(); }));
  const std::vector<std::string> windowRequests = RequestsSince(site_, beforeWindowRun);
  // The window's log names the folder first and ends with its summary; the
  // collector names the folder on standard error and ends with its own summary.
  std::string windowLog = LogTextForTerminal(Log());
  const std::string folderLine = "【输出目录：" + Utf8OfPath(Desktop() / "TXT") + "】\n";
  ASSERT_TRUE(windowLog.starts_with(folderLine)) << windowLog;
  windowLog.erase(0, folderLine.size());
  const std::size_t summaryAt = windowLog.rfind("【结束】 已保存 15 篇，失败 1 篇，跳过 0 篇，输出目录：");
  ASSERT_NE(summaryAt, std::string::npos) << windowLog;
  windowLog.erase(summaryAt);

  TemporaryFolder collectorHome;
  fs::create_directory(collectorHome.Path() / "Desktop");
  const std::size_t beforeCollector = site_.RequestLog().size();
  const CollectorResult result = RunCollector({Utf8OfPath(rules)}, collectorHome.Path());
  EXPECT_EQ(result.status, 1) << "page 1 lists an article that answers 404\n" << result.err;

  EXPECT_EQ(RequestsSince(site_, beforeCollector), windowRequests);
  const auto windowFiles = FilesIn(Desktop() / "TXT");
  EXPECT_EQ(windowFiles.size(), 15u);  // 15 articles, two of them share a title and each has a file
  EXPECT_EQ(FilesIn(collectorHome.Path() / "Desktop" / "TXT"), windowFiles);
  const std::string sixth = windowFiles.at("第6篇新闻.txt");
  EXPECT_NE(sixth, SampleBody("第6篇新闻")) << "the rule of their own took effect";
  EXPECT_EQ(sixth.find("13812345678"), std::string::npos) << "the digit-run filter took effect";
  EXPECT_EQ(sixth.find("www."), std::string::npos) << "the web-address filter took effect";

  const std::size_t logAt = result.out.find(windowLog);
  ASSERT_NE(logAt, std::string::npos) << "window:\n" << windowLog << "\ncollector:\n" << result.out;
  EXPECT_TRUE(result.out.substr(logAt + windowLog.size()).starts_with("【结束】 已保存 15 篇，失败 1 篇"))
      << result.out;
}

}  // namespace

// What gleaner-collect writes where: messages and warnings on standard error
// (even with --quiet), the output folder named at the start, the system's
// reason in file errors, page text escaped on its way to a terminal while the
// files keep their bytes, and a run that goes on when its reader leaves.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "tests/collector/collector_process.h"
#include "tests/support/gbk_literal.h"
#include "tests/support/home_folder.h"
#include "tests/support/system_reasons.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"
#include "tools/sample_site/sample_site.h"

namespace fs = std::filesystem;

namespace {

bool Has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

class CollectorTerminalTest : public testing::Test {
 protected:
  void StartSite(SampleSiteOptions options = {}) {
    site_ = std::make_unique<SampleSite>(std::move(options));
    ASSERT_TRUE(site_->Start());
  }

  std::string Rules(std::vector<std::pair<Setting, std::string>> changes) {
    changes.insert(changes.begin(), {Setting::urlTemplate, site_->ListingTemplate()});
    const fs::path file = home_.Path() / u8"站点.rules.json";
    WriteRules(file, changes);
    return Utf8OfPath(file);
  }

  fs::path Out() const { return home_.Path() / "out"; }

  TemporaryFolder home_;
  std::unique_ptr<SampleSite> site_;
};

TEST_F(CollectorTerminalTest, FileErrorsNameTheSystemsReason) {
  const fs::path aFile = home_.Path() / "a file";
  WriteBytes(aFile, "not a folder");
  StartSite();
  const std::string rules = Rules({{Setting::targetPage, "1"}});
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int status;
    std::string file;
    std::string reason;
  };
  const Case cases[] = {
      {"no such rules file",
       {Utf8OfPath(home_.Path() / u8"无.rules.json")},
       2,
       Utf8OfPath(home_.Path() / u8"无.rules.json"),
       std::generic_category().message(ENOENT)},
      {"a folder as rules file", {Utf8OfPath(home_.Path())}, 2, Utf8OfPath(home_.Path()), ReadingAFolderReason()},
      {"the output folder below a file",
       {rules, "--out", Utf8OfPath(aFile / "out")},
       3,
       Utf8OfPath(aFile / "out"),
       std::generic_category().message(ENOTDIR)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CollectorResult result = RunCollector(c.arguments, home_.Path());
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_TRUE(Has(result.err, c.file)) << result.err;
    EXPECT_TRUE(Has(result.err, "（" + c.reason + "）")) << result.err;
  }
}

TEST_F(CollectorTerminalTest, WarningsAndTheOutputFolderGoToStandardErrorAndWarningsSurviveQuiet) {
  StartSite();
  const std::string rules = Rules({{Setting::targetPage, "1"}});
  std::string json = ReadBytes(PathFromUtf8(rules));
  json.insert(json.find('{') + 1, "\n  \"colour\": \"red\",");
  WriteBytes(PathFromUtf8(rules), json);
  // Where the home folder stays the account's own (Windows), no test may write
  // into it: there the desktop folder exists from the start.
  if (!HomeFolderFollows()) fs::create_directory(home_.Path() / "Desktop");

  const CollectorResult loud = RunCollector({rules}, home_.Path());
  EXPECT_EQ(loud.status, 1);
  EXPECT_FALSE(Has(loud.out, "colour")) << loud.out;
  EXPECT_TRUE(Has(loud.err, "【已打开规则：" + rules + "】")) << loud.err;
  EXPECT_TRUE(Has(loud.err, "【未知的键，已忽略：colour】")) << loud.err;
  if (HomeFolderFollows()) {
    // No desktop folder in this home: the note, then the folder used instead.
    EXPECT_TRUE(Has(loud.err, "注意：没有桌面目录 " + Utf8OfPath(home_.Path() / "Desktop"))) << loud.err;
    EXPECT_TRUE(Has(loud.err, "输出目录：" + Utf8OfPath(home_.Path() / "TXT") + "\n")) << loud.err;
  } else {
    EXPECT_TRUE(Has(loud.err, "输出目录：" + Utf8OfPath(home_.Path() / "Desktop" / "TXT") + "\n")) << loud.err;
  }

  fs::create_directory(home_.Path() / "Desktop");
  const CollectorResult quiet = RunCollector({rules, "--quiet"}, home_.Path());
  EXPECT_TRUE(quiet.out.starts_with("【结束】")) << quiet.out;
  EXPECT_EQ(quiet.err, "【未知的键，已忽略：colour】\n");
  EXPECT_TRUE(fs::is_directory(home_.Path() / "Desktop" / "TXT"));
}

TEST_F(CollectorTerminalTest, ControlCharactersOfAPageAreEscapedOnStandardOutputAndKeptInTheFile) {
  StartSite({.extraTitles = {"标题\x1b]0;owned\x07\xc2\x9b"
                             "2J"}});
  const CollectorResult result =
      RunCollector({Rules({{Setting::targetPage, "1"}}), "--out", Utf8OfPath(Out())}, home_.Path());
  EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find('\x07'), std::string::npos);
  EXPECT_TRUE(Has(result.out, "【采集成功：标题\\x1b]0;owned\\x07")) << result.out;
  std::string names;
  for (const auto& [name, bytes] : FilesIn(Out())) names += name + "|";
  EXPECT_TRUE(Has(names, "标题")) << names;
}

TEST_F(CollectorTerminalTest, AReaderThatLeavesEndsTheLogNotTheRun) {
  // The slow article of page 2 keeps the run going well after the reader has left.
  StartSite({.stall = std::chrono::milliseconds(500)});
  const std::string rules = Rules({{Setting::targetPage, "2"}});
  QProcess reader;
  QProcess process;
  process.setStandardOutputProcess(&reader);
  reader.start(QStringLiteral(GLEANER_FIRST_LINE_READER), QStringList());
  StartCollector(process, {rules, "--out", Utf8OfPath(Out())}, home_.Path());
  CollectorResult result = Finished(process);
  reader.waitForFinished(60'000);  // a bound for hangs only
  result.out = reader.readAllStandardOutput().toStdString();
  EXPECT_EQ(result.status, 1) << "one article answers 404; a SIGPIPE would end the program\n" << result.err;
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
  EXPECT_TRUE(Has(result.err, "标准输出已关闭")) << result.err;
  EXPECT_TRUE(Has(result.err, "【结束】 已保存 11 篇，失败 1 篇")) << result.err;
  EXPECT_EQ(FilesIn(Out()).size(), 11u);
}

}  // namespace

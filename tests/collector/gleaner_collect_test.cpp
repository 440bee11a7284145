// gleaner-collect, the real binary run as a child process against the sample
// news site: exit statuses, the step tests, stop signals, and a run with no
// display at all.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/collector/collector_process.h"
#include "tests/support/gbk_literal.h"
#include "tests/support/loopback_server.h"
#include "tests/support/loopback_socket.h"
#include "tests/support/stop_signal.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"
#include "tools/sample_site/sample_site.h"

namespace fs = std::filesystem;

namespace {

// The file body the default settings make of a sample-site article.
std::string SampleBody(std::string_view labelUtf8) {
  // Gbk turns the UTF-8 text into the bytes a default run writes, and the lines are joined with
  // \r\n. The expected file bytes therefore keep CRLF even though the log lines checked further
  // down carry no \r. With --encoding utf-8 the same body is compared through GbkToUtf8.
  return Gbk("这是" + std::string(labelUtf8) + "的正文。\r\n热线电话：13812345678\r\n：[weiruan]www.sample-news.cn");
}

// The files of the first listing page's articles (4 and 5 share a title, so
// the later one is numbered).
std::map<std::string, std::string> PageOneFiles() {
  // The map is keyed by file name with the exact bytes as value, so one comparison with FilesIn
  // checks names and contents together. Page 1 lists six links, but missing.html answers 404 and
  // leaves no file, so five entries match "已保存 5 篇，失败 1 篇".
  return {{"问答：AB？.txt", SampleBody("第1篇新闻")},
          {"第2篇新闻（UTF-8）.txt", SampleBody("第2篇新闻")},
          {"第3篇新闻（meta）.txt", SampleBody("第3篇新闻")},
          {"重复的标题.txt", SampleBody("第4篇新闻")},
          {"重复的标题 (2).txt", SampleBody("第5篇新闻")}};
}

// Each test gets its own temporary home folder and a running sample site. Runs without --out
// therefore write below this home's Desktop, never into a real one.
class GleanerCollectTest : public testing::Test {
 protected:
  // Runs before every test, including the StopSignalTest ones, which start a second site that
  // replaces this one.
  void SetUp() override {
    StartSite({});
    // The Desktop folder is made so that a run without --out puts its output in Desktop/TXT. The
    // no-display test reads the files there, and the step tests check that nothing appears.
    fs::create_directory(Desktop());
  }

  // Assigning to site_ destroys any site started before, so only the newest site is running.
  void StartSite(SampleSiteOptions options) {
    site_ = std::make_unique<SampleSite>(std::move(options));
    ASSERT_TRUE(site_->Start());
  }

  // A new rules file for the sample site with `changes` to the defaults.
  std::string Rules(std::vector<std::pair<Setting, std::string>> changes = {}) {
    // The current site's listing template goes first, so a urlTemplate the caller passes comes
    // later in the list. The 404 step case and the verdict test rely on theirs being the one used.
    changes.insert(changes.begin(), {Setting::urlTemplate, site_->ListingTemplate()});
    // The counter gives every call a new name (站点1.rules.json, 站点2.rules.json, …). Earlier rules
    // files are never overwritten, and the "two rules files" case really gets two paths.
    // PathFromUtf8 is needed because the name is not ASCII.
    const fs::path file = home_.Path() / PathFromUtf8("站点" + std::to_string(++rulesFiles_) + ".rules.json");
    WriteRules(file, changes);
    return Utf8OfPath(file);
  }

  // The collector runs with home_ as its home folder, so default output and settings stay inside
  // the temporary folder.
  CollectorResult Collect(const std::vector<std::string>& arguments) { return RunCollector(arguments, home_.Path()); }

  fs::path Desktop() const { return home_.Path() / "Desktop"; }
  fs::path Out() const { return home_.Path() / "out"; }

  TemporaryFolder home_;
  std::unique_ptr<SampleSite> site_;
  // Counts the calls to Rules and starts at 0, so the first file is numbered 1.
  int rulesFiles_ = 0;
};

// Statuses seen here: 0 when every article is saved, 1 when some article fails, 2 for bad options
// or rules, 3 when the output folder cannot be made.
TEST_F(GleanerCollectTest, ExitStatusSaysHowTheRunEnded) {
  const fs::path aFile = home_.Path() / "a file";
  WriteBytes(aFile, "not a folder");
  const fs::path notJson = home_.Path() / "not json.rules.json";
  // The bare word oops sits on the file's third line, which is the line the "not JSON" case
  // expects the error to name.
  WriteBytes(notJson, "{\n  \"format\": \"gleaner-rules\",\n  oops\n}\n");
  const fs::path wrongType = home_.Path() / "wrong type.rules.json";
  // startPage holds a boolean, where a number is wanted, so the error must quote the key.
  WriteBytes(wrongType, R"({"format": "gleaner-rules", "version": 1, "startPage": true})");

  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int status;
    std::string errorHolds;  // "" when standard error must hold no error
  };
  // Every Rules() call in this list writes its file while the list is built, before any run
  // starts.
  const std::vector<Case> cases = {
      {"pages 2 and 3: every article saved",
       {Rules({{Setting::startPage, "2"}, {Setting::targetPage, "3"}}), "--out", Utf8OfPath(Out())},
       0,
       ""},
      {"page 1 lists an article that answers 404",
       {Rules({{Setting::targetPage, "1"}}), "--out", Utf8OfPath(Out())},
       1,
       ""},
      {"no rules file", {}, 2, "缺少规则文件"},
      {"a delay that is no number", {Rules(), "--delayMs", "soon"}, 2, "--delayMs 需要 0 到 60000 的整数"},
      {"a delay beyond its range", {Rules(), "--delayMs", "60001"}, 2, "--delayMs"},
      {"obeyRobots neither true nor false", {Rules(), "--obeyRobots", "yes"}, 2, "true 或 false"},
      {"two rules files", {Rules(), Rules()}, 2, "只能给一个规则文件"},
      {"an unknown option", {Rules(), "--fast"}, 2, "未知的选项：--fast"},
      {"--help-all is not an option", {"--help-all"}, 2, "未知的选项：--help-all"},
      {"--out without a folder", {Rules(), "--out"}, 2, "--out 后面缺少值"},
      {"a rules file that does not exist",
       {Utf8OfPath(home_.Path() / u8"无此文件.rules.json")},
       2,
       Utf8OfPath(home_.Path() / u8"无此文件.rules.json")},
      {"not JSON", {Utf8OfPath(notJson)}, 2, "not json.rules.json：第 3 行"},
      {"a value of the wrong type", {Utf8OfPath(wrongType)}, 2, "\"startPage\""},
      {"the output folder below a file", {Rules(), "--out", Utf8OfPath(aFile / "out")}, 3, Utf8OfPath(aFile / "out")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The output folder is removed before each case, so the existence check below sees only what
    // this run made.
    fs::remove_all(Out());
    const CollectorResult result = Collect(c.arguments);
    EXPECT_EQ(result.status, c.status) << result.err;
    // Error lines start with "gleaner-collect: ". A case with an empty errorHolds passes only when
    // no such line appears, even if the run fails articles.
    if (c.errorHolds.empty()) {
      EXPECT_EQ(result.err.find("gleaner-collect: "), std::string::npos) << result.err;
    } else {
      EXPECT_NE(result.err.find("gleaner-collect: "), std::string::npos) << result.err;
      EXPECT_NE(result.err.find(c.errorHolds), std::string::npos) << result.err;
    }
    // Statuses 2 and 3 end the program before collecting, so the output folder must not appear. In
    // the status 3 case it cannot, because its parent is a file.
    if (c.status >= 2) {
      EXPECT_FALSE(fs::exists(Out())) << "nothing is made when nothing runs";
    }
  }
}

// Each way a run ends has its status, and the summary line, the only line
// under --quiet, says what the run found and why it collected nothing: a
// small site on loopback whose robots.txt, listing page and article answer as
// each row says, and a port where nothing listens.
TEST_F(GleanerCollectTest, EachVerdictHasItsStatusAndTheQuietSummaryNamesIt) {
  // One row per way a run can end. Every site serves the same three routes, varied only by the
  // statuses and the robots body.
  struct Case {
    const char* what;
    int listingStatus;   // 0: the listing page's port refuses connections
    std::string robots;  // robots.txt's body; it is obeyed
    int articleStatus;
    std::string includeLine;
    int status;
    std::string summaryStart;  // the summary up to its elapsed time
    std::string summaryEnd;    // what follows the elapsed time
  };
  const std::vector<Case> cases = {
      {"every article saved", 200, "", 200, "news", 0, "【结束】 已保存 1 篇，失败 0 篇，用时 ", ""},
      {"an article answers 404", 200, "", 404, "news", 1, "【结束】 已保存 0 篇，失败 1 篇，用时 ", ""},
      {"the site cannot be reached", 0, "", 200, "news", 4, "【结束】 已保存 0 篇，失败 0 篇，用时 ",
       "；没有采集到文章：网站无法访问（连接被拒绝（共尝试 3 次））"},
      {"every listing page answers 404", 404, "", 200, "news", 4, "【结束】 已保存 0 篇，失败 0 篇，用时 ",
       "；没有采集到文章：所有列表页都未能读取（HTTP 404）"},
      {"no article link on the listing page", 200, "", 200, "nowhere", 4, "【结束】 已保存 0 篇，失败 0 篇，用时 ",
       "；没有采集到文章：列表页中没有找到文章链接"},
      {"robots.txt disallows every article", 200, "User-agent: *\nDisallow: /news/a", 200, "news", 4,
       "【结束】 已保存 0 篇，失败 0 篇，用时 ", "，因 robots.txt 跳过 1 篇；没有采集到文章：robots.txt 不允许采集"},
      {"robots.txt disallows the listing page", 200, "User-agent: *\nDisallow: /", 200, "news", 4,
       "【结束】 已保存 0 篇，失败 0 篇，用时 ", "；没有采集到文章：robots.txt 不允许采集"},
      {"robots.txt is obeyed and the site cannot be reached", 0, "(obeyed)", 200, "news", 4,
       "【结束】 已保存 0 篇，失败 0 篇，用时 ",
       "；没有采集到文章：robots.txt 无法读取（连接被拒绝（共尝试 3 次）），按 robots.txt 的规矩不采集"},
  };
  // The socket is bound but never listens, and it stays bound for the whole loop. Its port refuses
  // connections, and no other process can take it, so every connection attempt to it is refused.
  const LoopbackSocket closed = LoopbackSocket::Bound(LoopbackSocket::Kind::stream);  // never listening
  ASSERT_TRUE(closed.Valid());
  ASSERT_GT(closed.Port(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackServer site;
    // An empty robots body makes robots.txt answer 404. In the "(obeyed)" row the listing points
    // at the closed port, so robots.txt is requested there and cannot be read; the body served
    // here is never reached.
    site.Routes().Get("/robots.txt", [&](const httplib::Request&, httplib::Response& response) {
      response.status = c.robots.empty() ? 404 : 200;
      response.set_content(c.robots, "text/plain");
    });
    // The listing page holds one link, /news/a.html. includeLine "news" keeps it, and "nowhere"
    // drops it, which gives the "no article link" verdict.
    site.Routes().Get("/list", [&](const httplib::Request&, httplib::Response& response) {
      response.status = c.listingStatus;
      response.set_content("<div id=\"wrapper\"><a href=\"/news/a.html\">a</a><div class=\"rightbox\">", "text/html");
    });
    site.Routes().Get("/news/a.html", [&](const httplib::Request&, httplib::Response& response) {
      response.status = c.articleStatus;
      response.set_content("<div id=\"main_title\">标题</div><div id=\"main_content\">正文</div>",
                           "text/html; charset=utf-8");
    });
    ASSERT_TRUE(site.Start());
    // A listing status of 0 sends the listing to the closed port instead of the server.
    const std::string listing = c.listingStatus == 0
                                    ? "http://127.0.0.1:" + std::to_string(closed.Port()) + "/list?p=(*)"
                                    : site.Url("/list?p=(*)");
    const std::string rules = Rules({{Setting::urlTemplate, listing},
                                     {Setting::targetPage, "1"},
                                     {Setting::includeLines, c.includeLine},
                                     {Setting::excludeLines, ""}});
    fs::remove_all(Out());
    // robots.txt is obeyed where a row serves one.
    const CollectorResult result =
        Collect({rules, "--out", Utf8OfPath(Out()), "--quiet", "--obeyRobots", c.robots.empty() ? "false" : "true"});
    EXPECT_EQ(result.status, c.status) << result.out << result.err;
    // The summary is checked in two pieces around the elapsed time, since that value differs
    // between runs.
    EXPECT_TRUE(result.out.starts_with(c.summaryStart)) << result.out;
    EXPECT_TRUE(result.out.ends_with(c.summaryEnd + "\n")) << result.out;
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
  }
}

// A daily run reads less: --limit ends a run once N articles are saved,
// --url collects one article page and reads no listing page, and
// stopAtSavedPage with --new-only reads no listing page after the first one
// whose article links were all saved already.
TEST_F(GleanerCollectTest, LimitUrlAndStopAtSavedPageReadOnlyWhatTheySay) {
  // The cases run in order on one output folder and one rules file. Each starts from the files and
  // saved state the earlier ones left.
  struct Case {
    const char* what;
    std::vector<std::string> options;
    int status;
    std::vector<std::string> requests;  // what this run asked the site for
    std::string logHolds;
    std::size_t files;  // in the folder afterwards, the state store apart
  };
  const std::string article7 = site_->BaseUrl() + "/news/7.html";
  // Traced through: --limit 3 saves articles 1 to 3. --url adds 7, giving 4 files. --new-only then
  // skips 1 to 3 and 7 (7 is never requested) and saves the rest, for 15 files; it ends with
  // status 1 because missing.html answers 404. The last run finds only missing.html new on page 1
  // and all of page 2 saved, so page 3 is not read.
  const std::vector<Case> cases = {
      {"--limit 3 ends after the third article",
       {"--limit", "3"},
       0,
       {"/news/?page=1", "/news/1.html", "/news/2.html", "/news/3.html"},
       "【已保存 3 篇，达到 --limit 的篇数，采集结束】\n",
       3},
      {"--url collects that one article", {"--url", article7}, 0, {"/news/7.html"}, article7 + " 【采集成功：", 4},
      {"--new-only with --stopAtSavedPage after pages 1 and 2 were saved",
       {"--new-only", "--stopAtSavedPage", "true"},
       1,
       {"/news/?page=1", "/news/4.html", "/news/5.html", "/news/missing.html", "/news/?page=2", "/news/6.html",
        "/news/8.html", "/news/9.html", "/news/10.html", "/news/?page=3", "/news/11.html", "/news/12.html",
        "/news/13.html", "/news/14.html", "/news/15.html"},
       "",
       15},
      {"the same again: page 2 is all saved, page 3 is never read",
       {"--new-only", "--stopAtSavedPage", "true"},
       1,
       {"/news/?page=1", "/news/missing.html", "/news/?page=2"},
       "【第2页列表的文章都已采集过，不再读后面的列表页】\n",
       15},
  };
  // A delay of 0 keeps the runs short. The same rules file is used for every case, so --new-only
  // sees what the earlier cases saved.
  const std::string rules = Rules({{Setting::targetPage, "3"}, {Setting::delayMs, "0"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The site's request log grows across all cases, so only the entries added after this point
    // are compared with the row.
    const std::size_t requestsBefore = site_->RequestLog().size();
    std::vector<std::string> arguments = {rules, "--out", Utf8OfPath(Out())};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const CollectorResult result = Collect(arguments);
    EXPECT_EQ(result.status, c.status) << result.out << result.err;
    const std::vector<std::string> requests = site_->RequestLog();
    EXPECT_EQ(std::vector<std::string>(requests.begin() + static_cast<std::ptrdiff_t>(requestsBefore), requests.end()),
              c.requests);
    EXPECT_NE(result.out.find(c.logHolds), std::string::npos) << result.out;
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(Out())) files += entry.path().extension() == ".txt" ? 1 : 0;
    EXPECT_EQ(files, c.files);
  }
  // --limit 0 is rejected as a usage error (status 2), with the bad value quoted.
  const CollectorResult noLimit = Collect({rules, "--limit", "0"});
  EXPECT_EQ(noLimit.status, 2);
  EXPECT_NE(noLimit.err.find("--limit 需要一个正整数，而不是“0”"), std::string::npos) << noLimit.err;
}

// The settings of the settings dialog are options too, and replace the rules file's.
TEST_F(GleanerCollectTest, SettingsBeyondTheBoxesAreOptions) {
  // Page 2 holds no failing article, so status 0 shows that the options were accepted and the run
  // went through.
  const std::string rules = Rules({{Setting::startPage, "2"}, {Setting::targetPage, "2"}});
  const CollectorResult result = Collect(
      {rules, "--out", Utf8OfPath(Out()), "--delayMs", "0", "--userAgent", "Gleaner/1.0", "--obeyRobots", "true"});
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  const std::vector<std::string> requests = site_->RequestLog();
  ASSERT_FALSE(requests.empty());
  // robots.txt is requested first only because --obeyRobots true overrides the rules file.
  EXPECT_EQ(requests.front(), "/robots.txt");  // answers 404: every address allowed

  // Each setting option must be listed in the help, with its value form and its alternative
  // spellings.
  const CollectorResult help = Collect({"--help"});
  for (const char* option :
       {"--delayMs <N>", "--userAgent <TEXT>", "--obeyRobots <true|false>", "--encoding, --fileEncoding <GBK|UTF-8>",
        "--bodyCleaning <段落|原样>", "--book-order, --bookOrder <listing|reverse>", "--format <csv|jsonl>"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
}

// A value that names one choice however it is written is that choice: true and
// false, a setting's choices, the export's format.
TEST_F(GleanerCollectTest, OptionValuesMatchInAnyCase) {
  const std::string rules = Rules({{Setting::startPage, "2"}, {Setting::targetPage, "2"}});
  // TRUE and utf-8 are written in case forms that differ from the documented choices, and both
  // must still be accepted.
  const CollectorResult result =
      Collect({rules, "--out", Utf8OfPath(Out()), "--delayMs", "0", "--obeyRobots", "TRUE", "--encoding", "utf-8"});
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  ASSERT_FALSE(site_->RequestLog().empty());
  EXPECT_EQ(site_->RequestLog().front(), "/robots.txt");
  // The files are UTF-8.
  EXPECT_EQ(ReadBytes(Out() / u8"第6篇新闻.txt"), GbkToUtf8(SampleBody("第6篇新闻")));

  // An empty folder holds no store to export. Both case variants of the format therefore get past
  // option checking and fail on reading, with status 3.
  const fs::path noStore = home_.Path() / "empty";
  fs::create_directory(noStore);
  for (const char* format : {"CSV", "Jsonl"}) {
    EXPECT_EQ(Collect({"--export", Utf8OfPath(noStore), "--format", format}).status, 3) << format;  // no store to read
  }
  // xml names no format in any case, so it is rejected as an option with status 2, before any
  // store is looked for.
  EXPECT_EQ(Collect({"--export", Utf8OfPath(noStore), "--format", "xml"}).status, 2);
  // "yes" is no spelling of true or false, so it stays a usage error.
  EXPECT_EQ(Collect({rules, "--out", Utf8OfPath(Out()), "--obeyRobots", "yes"}).status, 2);
}

TEST_F(GleanerCollectTest, HelpAndVersionFollowTheUsualConventions) {
  const CollectorResult help = Collect({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("RULES"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--out <DIR>"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--test"), std::string::npos);
  EXPECT_NE(help.out.find("--quiet"), std::string::npos);

  const CollectorResult version = Collect({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("gleaner-collect ")) << version.out;
}

// One run checks three things: --out replaces Desktop/TXT, the log's place on standard output, and
// its line endings.
TEST_F(GleanerCollectTest, OutReplacesTheDesktopAndLogLinesAreUtf8WithLf) {
  const CollectorResult result = Collect({Rules({{Setting::targetPage, "1"}}), "--out", Utf8OfPath(Out())});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(FilesIn(Out()), PageOneFiles());
  EXPECT_FALSE(fs::exists(Desktop() / "TXT"));
  const std::string address = site_->BaseUrl() + "/news/";
  // Standard output starts with the log: the rules file opened is a message on standard error.
  EXPECT_TRUE(result.out.starts_with("文章地址：" + address + "1.html 【采集成功：问答：AB？】\n")) << result.out;
  EXPECT_NE(result.err.find("【已打开规则："), std::string::npos) << result.err;
  EXPECT_NE(result.out.find("\n文章地址：" + address + "missing.html 【采集失败】HTTP 404\n"), std::string::npos);
  // The saved bodies hold \r\n, but no \r reaches the log.
  EXPECT_EQ(result.out.find('\r'), std::string::npos);
  EXPECT_TRUE(result.out.ends_with("\n")) << result.out;
  // rfind is used because the summary is the last line of the log.
  EXPECT_NE(result.out.rfind("【结束】 已保存 5 篇，失败 1 篇，用时 "), std::string::npos) << result.out;
  EXPECT_EQ(result.err.find('\r'), std::string::npos) << "no progress line when standard error is no terminal";
}

TEST_F(GleanerCollectTest, QuietKeepsOnlyTheSummary) {
  // With --quiet the files are still written in full; only the log lines are dropped.
  const CollectorResult result = Collect({Rules({{Setting::targetPage, "1"}}), "--quiet", "--out", Utf8OfPath(Out())});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.out.starts_with("【结束】 已保存 5 篇，失败 1 篇，用时 ")) << result.out;
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
  EXPECT_EQ(FilesIn(Out()), PageOneFiles());
}

// --test walks six steps against the site and stops at the first one that fails. A run that passes
// collects nothing.
TEST_F(GleanerCollectTest, StepTestsPassOnTheSampleSiteAndStopAtTheFirstWrongMarker) {
  const std::vector<std::string> headings = {"【第①步】", "【第②步】", "【第③步】",
                                             "【第④步】", "【第⑤步】", "【第⑥步】"};
  struct Case {
    const char* what;
    std::vector<std::pair<Setting, std::string>> changes;
    int failingStep;  // 0: all pass
    std::string why;  // what the failure line names after the step
  };
  const std::vector<Case> cases = {
      {"the sample site's rules", {}, 0, ""},
      {"a listing page that answers 404", {{Setting::urlTemplate, site_->BaseUrl() + "/nowhere/(*)"}}, 1, "HTTP 404"},
      {"a region that is nowhere: no links",
       {{Setting::regionBefore, "<div id=\"nowhere\">"}},
       3,
       "链接区域里没有找到文章链接"},
      {"links that must hold a word none holds", {{Setting::includeLines, "nowhere"}}, 3, "链接区域里没有找到文章链接"},
      {"a title marker that is nowhere", {{Setting::titleBefore, "<h9>"}}, 4, "找不到标题"},
      {"a body marker that is nowhere", {{Setting::bodyAfter, "</nowhere>"}}, 5, "找不到正文"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t requestsBefore = site_->RequestLog().size();
    const CollectorResult result = Collect({Rules(c.changes), "--test"});
    // Exit status is 0 when every step passes, and 1 when any step fails.
    EXPECT_EQ(result.status, c.failingStep == 0 ? 0 : 1) << result.err;
    // Steps after the failing one must not print their heading. When all pass, all six headings
    // appear.
    const int lastShown = c.failingStep == 0 ? 6 : c.failingStep;
    for (int step = 1; step <= 6; ++step) {
      EXPECT_EQ(result.out.find(headings[step - 1]) != std::string::npos, step <= lastShown) << "step " << step << "\n"
                                                                                             << result.out;
    }
    if (c.failingStep == 0) {
      EXPECT_TRUE(result.out.ends_with("【测试通过】 第①步到第⑥步全部通过\n")) << result.out;
      // Step 6 shows the body with LF line ends, unlike the CRLF of a saved file.
      EXPECT_NE(result.out.find("这是第1篇新闻的正文。\n热线电话：13812345678\n：[weiruan]www.sample-news.cn"),
                std::string::npos)
          << "step 6 shows the body after the rules";
    } else {
      const std::string& heading = headings[c.failingStep - 1];
      // 【 and 】 take three bytes each in UTF-8, so substr(3, size - 6) turns "【第③步】" into "第③步".
      const std::string named = heading.substr(3, heading.size() - 6);  // without 【 】
      const std::string failed = "【测试未通过】 " + named + "测试未通过：" + c.why + "\n";
      EXPECT_TRUE(result.out.ends_with(failed)) << result.out;
      // Quiet, the failure line is all there is, and it still says why.
      const CollectorResult quiet = Collect({Rules(c.changes), "--test", "--quiet"});
      EXPECT_EQ(quiet.status, 1);
      EXPECT_EQ(quiet.out, failed);
    }
    EXPECT_FALSE(fs::exists(Desktop() / "TXT")) << "a test collects nothing";
    // Each test run must request something from the site; a failing step still fetched before it
    // failed.
    EXPECT_GT(site_->RequestLog().size(), requestsBefore);
  }
}

TEST_F(GleanerCollectTest, RunsWithNoDisplayAndLinksNoGuiLibrary) {
  // The child gets an empty DISPLAY, so a run that needed a display connection would fail here.
  ASSERT_TRUE(CollectorEnvironment(home_.Path()).value("DISPLAY").isEmpty());
  const CollectorResult result = Collect({Rules({{Setting::targetPage, "1"}})});
  EXPECT_EQ(result.status, 1) << result.err;
  // Without --out, files go to Desktop/TXT, which SetUp made possible by creating Desktop.
  EXPECT_EQ(FilesIn(Desktop() / "TXT"), PageOneFiles()) << "the output folder on the desktop, as the window's";

  // The libraries it loads are named in the program itself: its needed
  // entries on Debian (libQt6Core.so.6), its import table on Windows
  // (Qt6Core.dll).
  const std::string program = ReadBytes(GLEANER_COLLECT);
  ASSERT_FALSE(program.empty());
  EXPECT_NE(program.find("Qt6Core"), std::string::npos);
  EXPECT_EQ(program.find("Qt6Gui"), std::string::npos);
  EXPECT_EQ(program.find("Qt6Widgets"), std::string::npos);
}

// The site holds the request for article 7 (page 2) until it stops, so the
// signals arrive while a fetch is under way and six articles are done.
class StopSignalTest : public GleanerCollectTest {
 protected:
  // Polls the request log every 10 ms for up to 60 s. It returns true once /news/7.html has been
  // requested, and false on timeout, so that no signal is sent before the fetch of article 7 has
  // started.
  bool HeldRequestArrived() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60'000) {
      const std::vector<std::string> requests = site_->RequestLog();
      if (std::find(requests.begin(), requests.end(), "/news/7.html") != requests.end()) return true;
      QThread::msleep(10);
    }
    return false;
  }
};

TEST_F(StopSignalTest, SignalsStopTheRunWithStatus130AndNothingHalfWritten) {
  struct Case {
    const char* what;
    std::vector<StopSignal> stops;
  };
  const std::vector<Case> cases = {
      {"SIGINT", {StopSignal::interrupt}},
      {"SIGTERM", {StopSignal::terminate}},
      {"SIGINT twice: the second ends the program at once", {StopSignal::interrupt, StopSignal::interrupt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Out());
    // A new site per case holds /news/7.html, so every run blocks at article 7 with articles 1 to
    // 6 handled.
    StartSite({.heldTargets = {"/news/7.html"}});

    QProcess process;
    StartCollector(process, {Rules({{Setting::targetPage, "3"}}), "--out", Utf8OfPath(Out())}, home_.Path());
    ASSERT_TRUE(HeldRequestArrived());
    // Signals are sent only after the held request has arrived. With two SIGINTs the second
    // follows straight after the first.
    for (StopSignal stop : c.stops) ASSERT_TRUE(SendStopSignal(process.processId(), stop));
    const CollectorResult result = Finished(process);

    EXPECT_EQ(result.status, 130) << result.err;
    // Expected files: page 1's five files plus article 6, the only article saved from page 2
    // before the held one.
    std::map<std::string, std::string> expected = PageOneFiles();
    expected["第6篇新闻.txt"] = SampleBody("第6篇新闻");
    EXPECT_EQ(FilesIn(Out()), expected) << "every article before the held one, whole; no temporary file";
    EXPECT_NE(result.err.find("收到停止信号"), std::string::npos) << result.err;
    // The summary is checked only for a single signal, because a second SIGINT ends the program at
    // once. The two failures are missing.html and article 7.
    if (c.stops.size() == 1) {
      // The article whose fetch the stop cut short counts as failed.
      EXPECT_NE(result.out.find("【已停止】 已保存 6 篇，失败 2 篇"), std::string::npos) << result.out;
    }
    const std::vector<std::string> requests = site_->RequestLog();
    // The held article must be the site's last request, so the run fetched nothing after the
    // signal.
    EXPECT_EQ(requests.back(), "/news/7.html") << "nothing fetched after the stop";
  }
}

}  // namespace

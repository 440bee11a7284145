// gleaner-collect with the output folder's state store, the real binary run as
// a child process against the sample news site: runs one after another, runs
// killed at random points and resumed, stores it must refuse, ".." in the
// output folder of a rules file, history and export.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QProcess>
#include <QThread>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "store/desktop_folder.h"
#include "store/state_store.h"
#include "tests/collector/collector_process.h"
#include "tests/support/gbk_literal.h"
#include "tests/support/sample_site_expectations.h"
#include "tests/support/superuser.h"
#include "tests/support/symbolic_links.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"
#include "tools/sample_site/sample_site.h"

namespace fs = std::filesystem;

namespace {

// The 50 files of the sample site: two articles share a title, and the later
// one is kept under a number.
std::map<std::string, std::string> SampleSiteFiles() {
  std::map<std::string, std::string> files;
  for (int n = 1; n <= 50; ++n) {
    files[SampleFileName(n)] = SampleBody(NumberedLabel(n));
  }
  return files;
}

// The first row of a query on the store, as text; "" when it gives none.
std::string QueryStore(const fs::path& folder, const char* sql) {
  sqlite3* database = nullptr;
  std::string value;
  if (sqlite3_open_v2(Utf8OfPath(folder / ".gleaner.sqlite").c_str(), &database, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(database);
  return value;
}

// Runs `sql` on the store beside a run that holds it, as another program
// could; false when SQLite refused it.
bool ChangeStore(const fs::path& folder, const char* sql) {
  sqlite3* database = nullptr;
  bool changed = sqlite3_open_v2(Utf8OfPath(folder / ".gleaner.sqlite").c_str(), &database, SQLITE_OPEN_READWRITE,
                                 nullptr) == SQLITE_OK;
  if (changed) {
    sqlite3_busy_timeout(database, 10'000);
    changed = sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  sqlite3_close(database);
  return changed;
}

std::size_t ArticleRequests(const std::vector<std::string>& requests) {
  return std::ranges::count_if(requests, [](const std::string& r) { return r.ends_with(".html"); });
}

class StateStoreCollectorTest : public testing::Test {
 protected:
  void SetUp() override {
    site_ = std::make_unique<SampleSite>();
    ASSERT_TRUE(site_->Start());
  }

  std::string Rules(std::vector<std::pair<Setting, std::string>> changes = {}) {
    changes.insert(changes.begin(), {Setting::urlTemplate, site_->ListingTemplate()});
    const fs::path file = home_.Path() / PathFromUtf8("站点" + std::to_string(++rulesFiles_) + ".rules.json");
    WriteRules(file, changes);
    return Utf8OfPath(file);
  }

  CollectorResult Collect(std::vector<std::string> arguments) { return RunCollector(arguments, home_.Path()); }
  // Article pages fetched since the last call.
  std::size_t NewArticleRequests() {
    const std::vector<std::string> log = site_->RequestLog();
    const std::size_t count = ArticleRequests(log) - seenArticleRequests_;
    seenArticleRequests_ = ArticleRequests(log);
    return count;
  }

  fs::path Out() const { return home_.Path() / "out"; }

  TemporaryFolder home_;
  std::unique_ptr<SampleSite> site_;
  int rulesFiles_ = 0;
  std::size_t seenArticleRequests_ = 0;
};

TEST_F(StateStoreCollectorTest, RunsOneAfterAnotherFetchOnlyWhatIsMissing) {
  const std::string rules = Rules();
  const std::string out = Utf8OfPath(Out());
  struct Step {
    const char* what;
    std::vector<std::string> arguments;
    std::function<void()> before;
    std::size_t articlesFetched;  // the 404 link included, which is never saved
    std::string outHolds;
  };
  const std::vector<Step> steps = {
      {"first run: 50 files, the repeated title numbered",
       {rules, "--out", out},
       nullptr,
       51,
       "重复的标题，文件名：重复的标题 (2).txt】"},
      {"again without --new-only: everything fetched, the same names",
       {rules, "--out", out},
       nullptr,
       51,
       "【结束】 已保存 50 篇，失败 1 篇"},
      {"--new-only: no article page but the failed one",
       {rules, "--out", out, "--new-only"},
       nullptr,
       1,
       "第7篇新闻.txt】"},
      {"a file deleted by hand is fetched again",
       {rules, "--out", out, "--new-only"},
       [this] { fs::remove(Out() / u8"第7篇新闻.txt"); },
       2,
       "【结束】 已保存 1 篇，失败 1 篇，跳过 49 篇"},
      {"the later of two alike titles deleted keeps its number",
       {rules, "--out", out, "--new-only"},
       [this] { fs::remove(Out() / u8"重复的标题 (2).txt"); },
       2,
       "重复的标题，文件名：重复的标题 (2).txt】"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.before) step.before();
    const CollectorResult result = Collect(step.arguments);
    EXPECT_EQ(result.status, 1) << result.err;  // the 404 link
    EXPECT_EQ(NewArticleRequests(), step.articlesFetched);
    EXPECT_NE(result.out.find(step.outHolds), std::string::npos) << result.out;
    EXPECT_EQ(FilesIn(Out()), SampleSiteFiles());
  }
  EXPECT_NE(Collect({rules, "--out", out, "--new-only"})
                .out.find("文章地址：" + site_->BaseUrl() + "/news/7.html 【已跳过：已采集，文件名：第7篇新闻.txt】"),
            std::string::npos);

  const CollectorResult history = Collect({"--history", out});
  EXPECT_EQ(history.status, 0);
  EXPECT_EQ(std::ranges::count(history.out, '\n'), 6);
  EXPECT_NE(history.out.find("结束  已保存 50 篇，失败 1 篇，跳过 0 篇"), std::string::npos) << history.out;
  EXPECT_NE(history.out.find("结束  已保存 0 篇，失败 1 篇，跳过 50 篇"), std::string::npos) << history.out;

  const CollectorResult csv = Collect({"--export", out, "--format", "csv"});
  EXPECT_EQ(csv.status, 0);
  EXPECT_TRUE(csv.out.starts_with(
      "\xEF\xBB\xBFurl,title,file,body_sha256,first_saved,last_saved,last_status,listing_position,failure\n"));
  EXPECT_EQ(std::ranges::count(csv.out, '\n'), 52);  // the header, 50 saved, the one that answers 404
  EXPECT_NE(csv.out.find("/news/missing.html,,,,,,failed,"), std::string::npos) << csv.out;
  EXPECT_NE(csv.out.find("/news/5.html,重复的标题,重复的标题 (2).txt,"), std::string::npos) << csv.out;
  const CollectorResult jsonl = Collect({"--export", out, "--format", "jsonl"});
  EXPECT_TRUE(jsonl.out.starts_with("{\"url\":\"" + site_->BaseUrl() + "/news/1.html\",\"title\":\"问答：AB？\","))
      << jsonl.out;
  EXPECT_NE(jsonl.out.find("\"last_status\":\"saved\",\"listing_position\":51,\"failure\":\"\"}\n"), std::string::npos);
  EXPECT_EQ(Collect({"--export", out, "--format", "xml"}).status, 2);
  EXPECT_EQ(Collect({"--history", Utf8OfPath(home_.Path() / "nothing")}).status, 3);
}

// Killed (SIGKILL, TerminateProcess on Windows) after a random number of requests, then resumed with
// --new-only until a run ends: the same files as one whole run, nothing
// temporary, and a sound store that shows the killed runs as never ended.
TEST_F(StateStoreCollectorTest, AKilledRunResumedGivesTheFilesOfAWholeRun) {
  const std::string rules = Rules({{Setting::delayMs, "0"}});
  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> requests(1, 60);
  constexpr int kKills = 4;
  int killed = 0;  // a run may end before its moment comes
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const std::size_t killAfter = site_->RequestLog().size() + static_cast<std::size_t>(requests(random));
    QProcess process;
    StartCollector(process, {rules, "--out", Utf8OfPath(Out()), "--new-only", "--quiet"}, home_.Path());
    ASSERT_TRUE(process.waitForStarted());
    while (site_->RequestLog().size() < killAfter && !process.waitForFinished(1)) {
    }
    // A run that ended first is not killed (its process id is then 0).
    if (process.processId() > 0) process.kill();
    process.waitForFinished();
    if (process.exitStatus() == QProcess::CrashExit) ++killed;
  }
  EXPECT_GE(killed, 1);
  int resumes = 0;
  CollectorResult result;
  do {
    result = Collect({rules, "--out", Utf8OfPath(Out()), "--new-only", "--quiet"});
  } while (result.status != 1 && ++resumes < 3);
  EXPECT_EQ(result.status, 1) << result.err;  // ended: only the 404 link failed
  EXPECT_EQ(FilesIn(Out()), SampleSiteFiles());
  EXPECT_EQ(QueryStore(Out(), "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(QueryStore(Out(), "SELECT count(*) FROM articles WHERE last_status = 'saved'"), "50");
  EXPECT_EQ(QueryStore(Out(), "SELECT count(*) FROM runs WHERE ended IS NULL"), std::to_string(killed));
  EXPECT_NE(Collect({"--history", Utf8OfPath(Out())}).out.find("未结束（被终止）"), std::string::npos);
}

TEST_F(StateStoreCollectorTest, AStoreItCannotUseStopsTheRunBeforeAnyFetch) {
  const std::string rules = Rules();
  const fs::path store = Out() / ".gleaner.sqlite";
  // A store of this program, then marked as written by a newer version
  // (user_version, 4 bytes big-endian at offset 60 of the header).
  const auto newerStore = [&] {
    ASSERT_EQ(Collect({rules, "--out", Utf8OfPath(Out()), "--quiet"}).status, 1);
    fs::remove_all(Out() / ".gleaner.sqlite-wal");
    std::string bytes = ReadBytes(store);
    bytes[63] = 99;
    WriteBytes(store, bytes);
    for (const auto& [name, body] : FilesIn(Out())) fs::remove(Out() / PathFromUtf8(name));
  };
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string errorHolds;
  };
  const std::vector<Case> cases = {
      {"a text file", [&] { WriteBytes(store, "not a database, and it stays so\n"); }, "不是 SQLite 数据库"},
      {"a folder in its place", [&] { fs::create_directories(store); }, "无法写入"},
      {"a newer version", newerStore, "来自更新版本的拾穗"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Out());
    fs::create_directories(Out());
    c.prepare();
    const std::string before = fs::is_regular_file(store) ? ReadBytes(store) : "";
    NewArticleRequests();
    const CollectorResult result = Collect({rules, "--out", Utf8OfPath(Out())});
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_NE(result.err.find(c.errorHolds), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(Utf8OfPath(store)), std::string::npos) << result.err;
    EXPECT_EQ(NewArticleRequests(), 0u);
    EXPECT_TRUE(FilesIn(Out()).empty());
    if (!before.empty()) {
      EXPECT_EQ(ReadBytes(store), before) << "left as it was";
    }
  }
}

// The store refuses every write to its articles from the third article of the
// run on (triggers another program put in while the run waits on that page):
// the files are written all the same, and the log, the summary and the exit
// status say which the store does not know; a later --new-only run fetches
// just those again.
TEST_F(StateStoreCollectorTest, SavedArticlesTheStoreCannotRecordAreReported) {
  fs::create_directories(Out());
  site_ = std::make_unique<SampleSite>(SampleSiteOptions{.heldTargets = {"/news/8.html"}});
  ASSERT_TRUE(site_->Start());
  // Page 2 only: articles 6 to 10, all of which can be saved.
  const std::string rules = Rules({{Setting::startPage, "2"}, {Setting::targetPage, "2"}, {Setting::delayMs, "0"}});
  QProcess run;
  StartCollector(run, {rules, "--out", Utf8OfPath(Out())}, home_.Path());
  while (ArticleRequests(site_->RequestLog()) < 3) QThread::usleep(1000);
  constexpr const char* kRefuseWrites =
      "CREATE TRIGGER refuse_new BEFORE INSERT ON articles BEGIN SELECT RAISE(ABORT, 'writes refused'); END;"
      "CREATE TRIGGER refuse_change BEFORE UPDATE ON articles BEGIN SELECT RAISE(ABORT, 'writes refused'); END;";
  ASSERT_TRUE(ChangeStore(Out(), kRefuseWrites));
  site_->Release();
  const CollectorResult result = Finished(run);

  EXPECT_EQ(result.status, 1) << result.err;
  for (int n = 6; n <= 10; ++n) {
    SCOPED_TRACE(n);
    const std::string saved =
        "文章地址：" + site_->BaseUrl() + "/news/" + std::to_string(n) + ".html 【采集成功：" + SampleTitle(n) + "】\n";
    const std::string notRecorded = "【文件 " + SampleFileName(n) +
                                    " 已写入，但未能记入状态文件（writes refused），下次只采集新文章时会再采集它】\n";
    EXPECT_NE(result.out.find(saved), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find(saved + notRecorded) != std::string::npos, n >= 8) << result.out;
    EXPECT_EQ(ReadBytes(Out() / PathFromUtf8(SampleFileName(n))), SampleBody(NumberedLabel(n)));
  }
  EXPECT_NE(result.out.find("【结束】 已保存 5 篇，失败 0 篇，用时 "), std::string::npos) << result.out;
  EXPECT_TRUE(result.out.ends_with("；其中 3 篇已写入文件，但未能记入状态文件\n")) << result.out;
  EXPECT_EQ(QueryStore(Out(), "SELECT count(*) FROM articles WHERE last_status = 'saved'"), "2");

  // Once the store takes writes again, the articles it did not know are fetched again.
  ASSERT_TRUE(ChangeStore(Out(), "DROP TRIGGER refuse_new; DROP TRIGGER refuse_change;"));
  site_->Release();
  NewArticleRequests();
  const CollectorResult again = Collect({rules, "--out", Utf8OfPath(Out()), "--new-only"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(NewArticleRequests(), 3u);
  EXPECT_EQ(QueryStore(Out(), "SELECT count(*) FROM articles WHERE last_status = 'saved'"), "5");
}

// A title with controls a page could carry (ESC, BEL, a C1 control, DEL)
// reaches the terminal as escapes in both formats, and JSON stays JSON.
TEST_F(StateStoreCollectorTest, ExportSendsTheTerminalNoControlCharacter) {
  fs::create_directories(Out());
  {
    const auto store = StateStore::Open(Out());
    ASSERT_TRUE(store);
    ASSERT_TRUE((*store)->RecordSaved("http://x/1.html",
                                      "a\x1b]0;t\x07"
                                      "b\xc2\x9b"
                                      "c\x7f",
                                      "f.txt", "sha", 1, FileEncoding::utf8));
  }
  const CollectorResult csv = Collect({"--export", Utf8OfPath(Out()), "--format", "csv"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_NE(csv.out.find("http://x/1.html,a\\x1b]0;t\\x07b\\u009bc\\x7f,f.txt,sha,"), std::string::npos) << csv.out;
  const CollectorResult jsonl = Collect({"--export", Utf8OfPath(Out()), "--format", "jsonl"});
  EXPECT_EQ(jsonl.status, 0) << jsonl.err;
  EXPECT_NE(jsonl.out.find("\"title\":\"a\\u001b]0;t\\u0007b\\u009bc\\u007f\""), std::string::npos) << jsonl.out;
  for (const std::string& out : {csv.out, jsonl.out}) {
    EXPECT_EQ(out.find_first_of("\x1b\x07\x7f"), std::string::npos) << out;
    EXPECT_EQ(out.find("\xc2\x9b"), std::string::npos) << out;
  }
}

TEST_F(StateStoreCollectorTest, ASecondCollectorOnTheSameFolderIsRefused) {
  fs::create_directories(Out());
  // The first run waits on its first article page until released.
  site_ = std::make_unique<SampleSite>(SampleSiteOptions{.heldTargets = {"/news/1.html"}});
  ASSERT_TRUE(site_->Start());
  const std::string rules = Rules();
  QProcess first;
  StartCollector(first, {rules, "--out", Utf8OfPath(Out()), "--quiet"}, home_.Path());
  while (ArticleRequests(site_->RequestLog()) == 0) QThread::usleep(1000);

  const CollectorResult second = Collect({rules, "--out", Utf8OfPath(Out())});
  EXPECT_EQ(second.status, 3);
  EXPECT_NE(second.err.find("另一个采集正在使用这个输出目录"), std::string::npos) << second.err;

  site_->Release();
  EXPECT_EQ(Finished(first).status, 1);
  EXPECT_EQ(FilesIn(Out()), SampleSiteFiles());
}

TEST_F(StateStoreCollectorTest, ARulesFileNeverChoosesAFolderAboveTheDesktop) {
  struct Case {
    const char* folder;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"../../x", true}, {"文章/../../x", true}, {"..\\x", true}, {"x/..", true},   {"..", true},
      {"a..b", false},   {"...", false},         {"..x", false},  {"x/./y", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // Refused, nothing makes the desktop folder; accepted, the folder is made on
    // the desktop, which exists (without it Debian takes the home folder instead).
    fs::remove_all(home_.Path() / "Desktop");
    if (!c.refused) fs::create_directory(home_.Path() / "Desktop");
    const std::string rules = Rules({{Setting::targetPage, "1"}, {Setting::outputFolder, c.folder}});
    const CollectorResult result = Collect({rules, "--quiet"});
    if (c.refused) {
      EXPECT_EQ(result.status, 2);
      EXPECT_NE(result.err.find("\"outputFolder\""), std::string::npos) << result.err;
      EXPECT_NE(result.err.find("“..”"), std::string::npos) << result.err;
      EXPECT_EQ(NamesIn(home_.Path()).count("x"), 0u);
      EXPECT_FALSE(fs::exists(home_.Path() / "Desktop"));
    } else {
      EXPECT_EQ(result.status, 1) << result.err;
      EXPECT_EQ(FilesIn(OutputFolderPath(home_.Path() / "Desktop", Gbk(c.folder))).size(), 5u);
    }
  }
  // --out is the user's own choice.
  EXPECT_EQ(
      Collect({Rules({{Setting::targetPage, "1"}}), "--out", Utf8OfPath(home_.Path() / "a" / ".." / "b"), "--quiet"})
          .status,
      1);
  EXPECT_EQ(FilesIn(home_.Path() / "b").size(), 5u);
}

// --book NAME where NAME is, or cleans to, a name an article's file holds:
// the book takes the next free number, every article file stays as the run
// wrote it, and the daily --new-only --book run makes the same book again
// instead of nesting the last one inside it.
TEST_F(StateStoreCollectorTest, TheBookNeverReplacesAnArticle) {
  const std::string rules = Rules({{Setting::delayMs, "0"}});
  struct Case {
    std::string bookName;
    std::string bookFile;  // the book's text file
  };
  const std::vector<Case> cases = {
      {SampleTitle(7), SampleTitle(7) + " (2).txt"},
      {"重复的标题", "重复的标题 (3).txt"},  // two articles hold the plain and the second name
      {"新书", "新书.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bookName);
    fs::remove_all(Out());
    std::size_t bookSize = 0;
    for (int day = 1; day <= 3; ++day) {
      SCOPED_TRACE("day " + std::to_string(day));
      const CollectorResult result = Collect({rules, "--out", Utf8OfPath(Out()), "--new-only", "--book", c.bookName});
      EXPECT_EQ(result.status, 1) << result.err;  // the 404 link
      EXPECT_NE(result.out.find("【已合并成书：" + Utf8OfPath(Out() / PathFromUtf8(c.bookFile))), std::string::npos)
          << result.out;
      std::map<std::string, std::string> files = FilesIn(Out());
      ASSERT_EQ(files.count(c.bookFile), 1u);
      const std::size_t size = files[c.bookFile].size();
      if (day > 1) EXPECT_EQ(size, bookSize) << "the same book, not the last one nested in it";
      bookSize = size;
      files.erase(c.bookFile);
      files.erase(Utf8OfPath(PathFromUtf8(c.bookFile).replace_extension(".epub")));
      EXPECT_EQ(files, SampleSiteFiles()) << "every article as the run wrote it";
    }
    const std::string bookRows = "SELECT count(*) FROM articles WHERE file = '" + c.bookFile + "'";
    EXPECT_EQ(QueryStore(Out(), bookRows.c_str()), "0");
  }
}

// Stores that are not sound or not ours: a run, --history and --export all
// exit 3 with the reason, and the store is left byte for byte.
TEST_F(StateStoreCollectorTest, ADamagedOrForeignStoreIsRefusedWithItsReason) {
  const std::string rules = Rules({{Setting::delayMs, "0"}});
  const fs::path store = Out() / ".gleaner.sqlite";
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string errorHolds;
    bool makesALink = false;
  };
  const std::vector<Case> cases = {
      {"the articles table damaged",
       [&] {
         ASSERT_EQ(Collect({rules, "--out", Utf8OfPath(Out()), "--quiet"}).status, 1);
         const int root = std::stoi(QueryStore(Out(), "SELECT rootpage FROM sqlite_schema WHERE name = 'articles'"));
         std::string bytes = ReadBytes(store);
         std::fill_n(bytes.begin() + (root - 1) * 4096, 16, '\x7f');
         WriteBytes(store, bytes);
       },
       "已损坏"},
      {"another program's database",
       [&] {
         sqlite3* database = nullptr;
         ASSERT_EQ(sqlite3_open(Utf8OfPath(store).c_str(), &database), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(database, "CREATE TABLE notes (body TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
         sqlite3_close(database);
       },
       "不是拾穗的状态文件"},
      {"a dangling link", [&] { fs::create_symlink(home_.Path() / "elsewhere.sqlite", store); }, "是符号链接", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Out());
    fs::create_directories(Out());
    if (c.makesALink && !SymbolicLinksCanBeMade(Out())) continue;
    c.prepare();
    for (const auto& [name, body] : FilesIn(Out())) fs::remove(Out() / PathFromUtf8(name));
    const std::string before = fs::is_symlink(store) ? "" : ReadBytes(store);
    const std::string journal = fs::is_symlink(store) ? "" : QueryStore(Out(), "PRAGMA journal_mode");
    NewArticleRequests();
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{rules, "--out", Utf8OfPath(Out())},
                                                      {"--history", Utf8OfPath(Out())},
                                                      {"--export", Utf8OfPath(Out()), "--format", "csv"}}) {
      SCOPED_TRACE(arguments.front());
      const CollectorResult result = Collect(arguments);
      EXPECT_EQ(result.status, 3) << result.out << result.err;
      EXPECT_NE(result.err.find(c.errorHolds), std::string::npos) << result.err;
      EXPECT_NE(result.err.find(Utf8OfPath(store)), std::string::npos) << result.err;
    }
    EXPECT_EQ(NewArticleRequests(), 0u);
    EXPECT_FALSE(fs::exists(home_.Path() / "elsewhere.sqlite"));
    if (!before.empty()) {
      EXPECT_EQ(ReadBytes(store), before) << "left as it was";
      EXPECT_EQ(QueryStore(Out(), "PRAGMA journal_mode"), journal) << "not switched to another journal";
    }
  }
}

// --history and --export read a folder they may not write to (its owner's
// folder, read by another user): reading needs only read access.
TEST_F(StateStoreCollectorTest, HistoryAndExportReadAFolderTheyCannotWrite) {
  ASSERT_EQ(Collect({Rules({{Setting::delayMs, "0"}}), "--out", Utf8OfPath(Out()), "--quiet"}).status, 1);
  ASSERT_FALSE(fs::exists(Out() / ".gleaner.sqlite-wal")) << "the run closed its store";
  // Root may write anywhere: the commands then run as the user nobody.
  const bool asRoot = RunningAsSuperuser();
  if (asRoot && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "running as root without setpriv to drop it";
  fs::permissions(home_.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(Out(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  for (const auto& entry : fs::directory_iterator(Out())) {
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  const auto readOnly = [&](std::vector<std::string> arguments) {
    if (asRoot) {
      arguments.insert(arguments.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", GLEANER_COLLECT});
      QProcess process;
      process.setProcessEnvironment(CollectorEnvironment(home_.Path()));
      process.start("/usr/bin/setpriv", Arguments(arguments));
      return Finished(process);
    }
    return Collect(arguments);
  };
  const CollectorResult history = readOnly({"--history", Utf8OfPath(Out())});
  EXPECT_EQ(history.status, 0) << history.err;
  EXPECT_NE(history.out.find("结束  已保存 50 篇，失败 1 篇，跳过 0 篇"), std::string::npos) << history.out;
  const CollectorResult csv = readOnly({"--export", Utf8OfPath(Out()), "--format", "csv"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(std::ranges::count(csv.out, '\n'), 52) << csv.out;
  EXPECT_EQ(NamesIn(Out()).count(".gleaner.sqlite-wal"), 0u);
  fs::permissions(Out(), fs::perms::owner_all);
  // Windows removes no read-only file: the temporary folder is left removable.
  for (const auto& entry : fs::directory_iterator(Out())) {
    fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
  }
}

// Exports a spreadsheet opens as text: a cell that would start a formula gets
// an apostrophe in CSV (JSON lines keep the title as it is), the file starts
// with the UTF-8 byte order mark, a failed article carries its reason; and
// --history gives local times with their offset and the counts of a run that
// never ended.
TEST_F(StateStoreCollectorTest, ExportsAreSafeToOpenAndHistoryCountsARunThatNeverEnded) {
  fs::create_directories(Out());
  const std::vector<std::string> titles = {"=1+2", "+1", "-1", "@SUM(A1)", "\tx", "\rx", "a=b", "普通"};
  {
    const auto store = StateStore::Open(Out());
    ASSERT_TRUE(store);
    ASSERT_TRUE((*store)->BeginRun("window"));
    for (std::size_t i = 0; i < titles.size(); ++i) {
      ASSERT_TRUE((*store)->RecordSaved("http://x/" + std::to_string(i), titles[i], std::to_string(i) + ".txt", "sha",
                                        static_cast<std::int64_t>(i) + 1, FileEncoding::utf8));
    }
    ASSERT_TRUE((*store)->RecordFailed("http://x/gone", 20, "HTTP 404"));
    // Never ended: killed here.
  }
  const CollectorResult csv = Collect({"--export", Utf8OfPath(Out()), "--format", "csv"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_TRUE(
      csv.out.starts_with("\xEF\xBB\xBFurl,title,file,body_sha256,first_saved,last_saved,last_status,"
                          "listing_position,failure\n"))
      << csv.out;
  // A carriage return reaches the terminal escaped, as every control character.
  for (const std::string cell :
       {",'=1+2,", ",'+1,", ",'-1,", ",'@SUM(A1),", ",'\tx,", ",\"'\\x0dx\",", ",a=b,", ",普通,"}) {
    EXPECT_NE(csv.out.find(cell), std::string::npos) << cell << "\n" << csv.out;
  }
  EXPECT_NE(csv.out.find("http://x/gone,,,,,,failed,20,HTTP 404\n"), std::string::npos) << csv.out;
  const CollectorResult jsonl = Collect({"--export", Utf8OfPath(Out()), "--format", "jsonl"});
  EXPECT_NE(jsonl.out.find("\"title\":\"=1+2\""), std::string::npos) << jsonl.out;
  EXPECT_NE(jsonl.out.find("\"last_status\":\"failed\",\"listing_position\":20,\"failure\":\"HTTP 404\"}"),
            std::string::npos)
      << jsonl.out;

  QProcess process;
  QProcessEnvironment environment = CollectorEnvironment(home_.Path());
  // Shanghai's time, eight hours ahead of UTC all year, as each system's C library names it.
#ifdef _WIN32
  environment.insert("TZ", "CST-8");
#else
  environment.insert("TZ", "Asia/Shanghai");
#endif
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(GLEANER_COLLECT), Arguments({"--history", Utf8OfPath(Out())}));
  const CollectorResult history = Finished(process);
  EXPECT_EQ(history.status, 0) << history.err;
  EXPECT_NE(history.out.find("+08:00 至 -  未结束（被终止）  已保存 8 篇，失败 1 篇，跳过 0 篇"), std::string::npos)
      << history.out;
}

}  // namespace

// Whole collection runs against the sample news site, with the window held in
// memory and the desktop in a temporary home folder.
#include "run/collection_run.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "run/memory_window.h"
#include "run/window_run_log.h"
#include "tests/support/gbk_literal.h"
#include "tests/support/home_folder.h"
#include "tests/support/sample_site_expectations.h"
#include "tests/support/short_fetch_deadline.h"
#include "tests/support/system_reasons.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"
#include "tools/sample_site/sample_site.h"

namespace fs = std::filesystem;
using enum ControlId;

// googletest prints a WindowCall with this overload when an expectation on calls fails; the text
// is GBK, so it is turned into UTF-8 to show Chinese readably, while the kind and control appear
// as their numbers.
void PrintTo(const WindowCall& call, std::ostream* out) {
  *out << "{kind " << static_cast<int>(call.kind) << ", control " << static_cast<int>(call.control) << ", \""
       << GbkToUtf8(call.text) << "\"}";
}

namespace {

// Builds expected window calls in the shape MemoryWindow records them; a read carries no text.
WindowCall Get(ControlId control) { return {WindowCall::Kind::GetText, control, ""}; }
WindowCall Set(ControlId control, std::string text) { return {WindowCall::Kind::SetText, control, std::move(text)}; }
// Every append goes to the log box, so only the text is given.
WindowCall Append(std::string text) { return {WindowCall::Kind::AppendText, 编辑框_综合记录, std::move(text)}; }
WindowCall Ticked(ControlId control) { return {WindowCall::Kind::IsTicked, control, ""}; }

// Each event of a run as a line of text (UTF-8), so that a whole run compares
// at a glance; `onEvent` may act on a line as it is recorded.
class EventRecorder final : public CollectionRunObserver {
 public:
  // The recorded lines, in the order the run reported the events.
  std::vector<std::string> lines;
  // Called after each line is stored; a test uses it to stop or abort the run at a chosen event.
  std::function<void(const std::string& line)> onEvent;

  void On(const RunStarted&) override { Record("started"); }
  void On(const ListingPageStarted& event) override { Record("page " + std::to_string(event.pageNumber)); }
  void On(const ListingPageFailed& event) override {
    Record("page failed " + event.address + ", status " + std::to_string(event.reason.httpStatus));
  }
  void On(const AddressSkipped& event) override { Record("skipped " + event.address); }
  void On(const ArticleStarted& event) override { Record("article " + event.address); }
  void On(const ArticleSaved& event) override {
    Record("saved " + event.address + " " + GbkToUtf8(event.title) + " in " + Utf8OfPath(event.file));
  }
  void On(const ArticleNotRecorded& event) override {
    Record("not recorded " + event.address + " in " + Utf8OfPath(event.file) + ": " + event.reason);
  }
  void On(const ArticleFailed& event) override {
    // Indexed by the reason's kind, so the order must follow that enumeration: fetch, then title
    // or body, then file.
    static constexpr const char* kKinds[] = {"fetch failed", "title or body not found", "file not written"};
    Record("failed " + event.address + " \"" + GbkToUtf8(event.title) +
           "\": " + kKinds[static_cast<int>(event.reason.kind)] + ", status " +
           std::to_string(event.reason.httpStatus) + ", \"" + event.reason.detail + "\"");
  }
  void On(const RunEnded& event) override {
    // Indexed by the ending, in the order finished, stopped, refused.
    static constexpr const char* kEndings[] = {"finished", "stopped", "refused"};
    // The skipped count is printed only when it is above zero.
    Record("ended: " + std::to_string(event.saved) + " saved, " + std::to_string(event.failed) + " failed, " +
           (event.skipped > 0 ? std::to_string(event.skipped) + " skipped, " : "") +
           kEndings[static_cast<int>(event.ending)]);
  }
  void On(const ArticleSkipped& event) override {
    Record("skipped " + event.address + " in " + Utf8OfPath(event.file));
  }
  void On(const RunRefused& event) override {
    // The refusal is printed as its enumeration value, followed by the path it concerns.
    Record("refused " + std::to_string(static_cast<int>(event.refusal)) + " " + Utf8OfPath(event.where));
  }
  void On(const LeftTemporaryFilesRemoved& event) override {
    Record("removed " + std::to_string(event.count) + " temporary files");
  }
  void On(const CrawlDelayAsked& event) override { Record("crawl delay of " + event.host); }

 private:
  // The line is stored before onEvent runs, so a callback that stops the run still leaves its own
  // event in lines.
  void Record(std::string line) {
    lines.push_back(std::move(line));
    if (onEvent) onEvent(lines.back());
  }
};

// Queues `action` on this thread's event loop: it runs inside the next pause.
template <typename Action>
void Post(Action action) {
  // A queued call on the application object runs only when the event loop processes events, which
  // the run lets happen in its pauses; a QCoreApplication must exist.
  QMetaObject::invokeMethod(QCoreApplication::instance(), action, Qt::QueuedConnection);
}

// Each test gets a home folder of its own with a Desktop folder in it, so every file a run writes
// lands inside the temporary home.
class CollectionRunTest : public testing::Test {
 protected:
  void SetUp() override {
    PointHomeAt(home_.Path());
    fs::create_directory(Desktop());
    // The caption, the button text of a run under way and an earlier log show what a run replaces,
    // keeps or resets.
    window_.Text(主窗口) = Gbk("旧标题");
    window_.Text(按钮_采集) = Gbk("停止采集");
    window_.Text(编辑框_综合记录) = "an earlier log";
    // A preview left by a step test; the run must leave it alone.
    results_.SetBodyPreview("preview of a step test");
  }

  // Starts the sample site and points the URL template box at its listing pages; tests that need
  // the site's address call this first.
  void StartSite(SampleSiteOptions options = {}) {
    site_ = std::make_unique<SampleSite>(std::move(options));
    ASSERT_TRUE(site_->Start());
    window_.Text(编辑框_翻页地址) = site_->ListingTemplate();
  }

  void SetPageRange(std::int32_t start, std::int32_t target, std::int32_t step) {
    window_.Text(编辑框_起始页号) = std::to_string(start);
    window_.Text(编辑框_目标页号) = std::to_string(target);
    window_.Text(编辑框_递增数值) = std::to_string(step);
  }

  // Runs on the fixture's window, stop flag and step results; the run writes its log and caption
  // into that window.
  void Run() { RunCollection(window_, stop_, results_); }

  fs::path Desktop() const { return home_.Path() / "Desktop"; }
  // Where the files go when the output folder box keeps its default.
  fs::path Output() const { return Desktop() / "TXT"; }
  std::string Address(std::string_view path) const { return site_->BaseUrl() + std::string(path); }
  std::string ArticleAddress(int n) const { return Address("/news/" + std::to_string(n) + ".html"); }

  std::string Log() { return window_.Text(编辑框_综合记录); }
  std::string Caption() { return window_.Text(主窗口); }

  TemporaryFolder home_;
  MemoryWindow window_;
  // Atomic because a test sets it from a second thread.
  std::atomic<bool> stop_{false};
  StepResults results_;
  std::unique_ptr<SampleSite> site_;
};

// The default range takes pages 1 to 10 with five articles each; page 1 also links to a missing
// article, which fails with 404 and is requested only once.
TEST_F(CollectionRunTest, CollectsTheWholeSiteWithTheDefaultSettings) {
  StartSite();
  Run();

  std::string log;
  std::vector<std::string> requests;
  std::set<std::string> files;
  for (int page = 1; page <= 10; ++page) {
    requests.push_back("/news/?page=" + std::to_string(page));
    // Page p holds articles 5p-4 to 5p: page 3 gives articles 11 to 15.
    for (int n = page * 5 - 4; n <= page * 5; ++n) {
      log += SampleSavedLine(ArticleAddress(n), n);
      requests.push_back("/news/" + std::to_string(n) + ".html");
      files.insert(SampleFileName(n));
    }
    // The missing article is handled after the five articles of page 1, so its line follows theirs
    // in the log.
    if (page == 1) {
      log += MissingLine(Address("/news/missing.html"));
      requests.push_back("/news/missing.html");
    }
  }
  // One folder line, a line per article, then a summary of 50 saved, 1 failed and 0 skipped.
  EXPECT_EQ(Log(), FolderLine(Output()) + log + SummaryLine(50, 1, 0, Output()));
  EXPECT_EQ(site_->RequestLog(), requests);  // nothing outside the link region, nothing twice
  EXPECT_EQ(Caption(), Gbk("50 篇 【结束】"));
  // The button goes back from its running text to 开始采集.
  EXPECT_EQ(window_.Text(按钮_采集), Gbk("开始采集"));

  // The two articles titled alike each have a file, the later one numbered.
  EXPECT_EQ(NamesIn(Output()), files);
  // Fifty distinct names, the numbered file for the repeated title among them.
  EXPECT_EQ(files.size(), 50u);
  EXPECT_EQ(NamesIn(Desktop()), (std::set<std::string>{"TXT"}));
  for (int n = 1; n <= 50; ++n) {
    const std::string name = SampleFileName(n);
    EXPECT_EQ(ReadBytes(Output() / PathFromUtf8(name)), SampleBody(NumberedLabel(n))) << "article " << n;
  }

  // The step results hold the last listing page; the body preview is the step tests' own.
  EXPECT_NE(results_.PageSource().find(Gbk("第10页")), std::string::npos);
  // Page 10 is the last listing page: its link region lists articles 46 to 50 and leaves out the
  // hot link outside it.
  const std::string region = results_.LinkRegion();
  EXPECT_NE(region.find("/news/50.html"), std::string::npos);
  EXPECT_EQ(region.find("hot.html"), std::string::npos);
  EXPECT_EQ(results_.LinkList(), (TextList{ArticleAddress(46), ArticleAddress(47), ArticleAddress(48),
                                           ArticleAddress(49), ArticleAddress(50)}));
  EXPECT_EQ(results_.BodyPreview(), "preview of a step test");
}

// The first run saves five files, one of them numbered; the second, with skipSaved on and one file
// deleted, fetches only the article that has no file.
TEST_F(CollectionRunTest, SkipsSavedArticlesAndCountsThemApart) {
  StartSite({.pages = 1, .articlesPerPage = 5});
  SetPageRange(1, 1, 1);
  Run();
  EXPECT_NE(Log().find(Gbk(" 【采集成功：重复的标题，文件名：重复的标题 (2).txt】\r\n")), std::string::npos);
  EXPECT_EQ(NamesIn(Output()).size(), 5u);

  // Kept settings are text; "1" switches skipping on.
  window_.Kept(Setting::skipSaved) = "1";
  fs::remove(Output() / u8"第2篇新闻（UTF-8）.txt");
  const std::size_t requestsBefore = site_->RequestLog().size();
  Run();
  // The listing page, the article whose file went and the link that fails.
  EXPECT_EQ(site_->RequestLog().size() - requestsBefore, 3u);
  EXPECT_NE(
      Log().find(Gbk("文章地址：") + ArticleAddress(5) + Gbk(" 【已跳过：已采集，文件名：重复的标题 (2).txt】\r\n")),
      std::string::npos)
      << GbkToUtf8(Log());
  // The caption counts saved and skipped articles apart: 1 saved, 4 skipped.
  EXPECT_EQ(Caption(), Gbk("1 篇，跳过 4 篇 【结束】"));
  // The re-fetched article is written back, so there are still five files.
  EXPECT_EQ(NamesIn(Output()).size(), 5u);
}

// A ".." part is refused before the folder line, before any fetch and before any folder is made;
// the log holds only the refusal.
TEST_F(CollectionRunTest, AParentFolderPartInTheOutputFolderIsRefusedAndNothingIsWritten) {
  StartSite({.pages = 1, .articlesPerPage = 1});
  SetPageRange(1, 1, 1);
  window_.Text(编辑框_输出目录) = "../escaped";
  Run();
  EXPECT_EQ(Log(), Gbk("【未采集：输出目录“../escaped”含有“..”，不能写到桌面目录之外】\r\n"));
  EXPECT_TRUE(site_->RequestLog().empty());
  EXPECT_FALSE(fs::exists(home_.Path() / "escaped"));
  EXPECT_TRUE(NamesIn(Desktop()).empty());
  EXPECT_EQ(window_.Text(按钮_采集), Gbk("开始采集"));
}

// The exact sequence of window calls for a one-article run, so a change in when a setting is read
// or a box is written shows up here.
TEST_F(CollectionRunTest, ReadsAndWritesTheWindowInTheOrderOfTheSteps) {
  StartSite({.pages = 1, .articlesPerPage = 1});
  SetPageRange(1, 1, 1);
  Run();

  // The folder line replaces the earlier log with a set, not an append.
  const std::string folderLine = FolderLine(Output());
  // Article settings are read anew for each article, after its address line is appended.
  const std::vector<WindowCall> articleReads = {
      Get(编辑框_标题左边),   Get(编辑框_标题右边), Get(编辑框_正文左边), Get(编辑框_正文右边), Get(编辑框_欲替换文本),
      Get(编辑框_待替换文本), Ticked(选择框1),      Ticked(选择框2),      Ticked(选择框3),
  };
  // The page range and output folder come first; the region and link settings are read after the
  // folder line is set, with the URL template read a second time among them.
  std::vector<WindowCall> expected = {
      Get(编辑框_翻页地址), Get(编辑框_目标页号),
      Get(编辑框_起始页号), Get(编辑框_递增数值),
      Get(编辑框_输出目录), Set(编辑框_综合记录, folderLine),
      Get(编辑框_区域左边), Get(编辑框_区域右边),
      Get(编辑框_翻页地址), Get(编辑框_链接前缀),
      Get(编辑框_链接后缀), Get(编辑框_排除字符),
      Get(编辑框_包含字符), Append(Gbk("文章地址：") + ArticleAddress(1)),
  };
  expected.insert(expected.end(), articleReads.begin(), articleReads.end());
  expected.push_back(Append(Gbk(" 【采集成功：问答：AB？】\r\n")));
  // After each saved article the caption shows the count so far.
  expected.push_back(Set(主窗口, Gbk("1 篇")));
  expected.push_back(Append(Gbk("文章地址：") + Address("/news/missing.html")));  // an error page is not cut
  expected.push_back(Append(Gbk(" 【采集失败】HTTP 404\r\n")));
  expected.push_back(Append(SummaryLine(1, 1, 0, Output())));
  // The caption is read first so that the end mark is appended to what it already shows.
  expected.push_back(Get(主窗口));
  expected.push_back(Set(主窗口, Gbk("1 篇 【结束】")));
  expected.push_back(Set(按钮_采集, Gbk("开始采集")));
  EXPECT_EQ(window_.calls, expected);
}

// Page numbers stay within 32 bits: walking up stops at the largest number and walking down at the
// smallest, and a step that would pass the target ends the walk instead of wrapping around.
TEST_F(CollectionRunTest, WalksThePageRangeInBothDirectionsWithinThe32BitRange) {
  struct Case {
    const char* what;
    std::int32_t start, target, step;
    // 64-bit, so that the smallest 32-bit page, -2147483648, can be written as a literal.
    std::vector<std::int64_t> pages;
  };
  // The sign of the step sets the direction: a positive step from beyond the target, or a negative
  // one from below it, visits no page.
  const Case cases[] = {
      {"start after the target", 5, 1, 1, {}},
      {"counting down", 3, 1, -1, {3, 2, 1}},
      {"counting down from below the target", 1, 3, -1, {}},
      {"a step of two", 1, 5, 2, {1, 3, 5}},
      {"negative page numbers", -1, 1, 1, {-1, 0, 1}},
      {"up to the largest number", 2147483646, 2147483647, 1, {2147483646, 2147483647}},
      {"down to the smallest number", -2147483647, -2147483647 - 1, -1, {-2147483647, -2147483648LL}},
      {"a step past the largest number", 2147483600, 2147483647, 100, {2147483600}},
  };
  StartSite({.pages = 3, .articlesPerPage = 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t requestsBefore = site_->RequestLog().size();
    // Each case starts without an output folder, so making the folder is checked every time and no
    // file from an earlier case gets numbered.
    fs::remove_all(Output());
    window_.Text(编辑框_综合记录) = "an earlier log";
    window_.Text(主窗口) = "caption";
    SetPageRange(c.start, c.target, c.step);

    Run();

    std::vector<std::string> listingRequests;
    const std::vector<std::string> requests = site_->RequestLog();
    // Only the listing requests made in this case are compared.
    for (std::size_t i = requestsBefore; i < requests.size(); ++i) {
      if (requests[i].starts_with("/news/?page=")) listingRequests.push_back(requests[i]);
    }
    std::vector<std::string> expected;
    for (std::int64_t page : c.pages) expected.push_back("/news/?page=" + std::to_string(page));
    EXPECT_EQ(listingRequests, expected);
    EXPECT_TRUE(fs::is_directory(Output()));
    EXPECT_TRUE(Caption().ends_with(Gbk(" 【结束】")));
    EXPECT_EQ(window_.Text(按钮_采集), Gbk("开始采集"));
    // With no page visited, the log says that no article link was found and the summary shows
    // zeros; the caption keeps its text and gains the end mark.
    if (c.pages.empty()) {
      EXPECT_EQ(Log(), FolderLine(Output()) + Gbk("【没有采集到文章：列表页中没有找到文章链接】\r\n") +
                           SummaryLine(0, 0, 0, Output()));
      EXPECT_EQ(Caption(), "caption" + Gbk(" 【结束】"));
    }
  }
}

// A step of 0 stays on page 2. The stop comes at the third listing page, so articles 6 to 10 are
// saved twice, and the third page is fetched but none of its articles.
TEST_F(CollectionRunTest, AStepOfZeroRepeatsThePageUntilStopped) {
  StartSite();
  SetPageRange(2, 2, 0);
  int listingPages = 0;
  window_.afterCall = [&](const WindowCall& call) {
    // The left border of the link region is read once per listing page, so counting these reads
    // counts listing pages.
    if (call == Get(编辑框_区域左边) && ++listingPages == 3) stop_ = true;
  };
  Run();

  std::vector<std::string> requests;
  std::string log;
  for (int round = 0; round < 2; ++round) {
    requests.push_back("/news/?page=2");
    for (int n = 6; n <= 10; ++n) {
      requests.push_back("/news/" + std::to_string(n) + ".html");
      log += SampleSavedLine(ArticleAddress(n), n);
    }
  }
  requests.push_back("/news/?page=2");
  EXPECT_EQ(site_->RequestLog(), requests);
  EXPECT_EQ(Log(), FolderLine(Output()) + log);  // no summary after a stop
  EXPECT_EQ(Caption(), Gbk("10 篇"));            // each rewrite counted, no end mark after a stop
  // The rewrites go to the same five files.
  EXPECT_EQ(NamesIn(Output()).size(), 5u);
}

// Each case requests the stop at one point and checks how far the run got, that it made no window
// call after seeing the stop, and that it skipped the end steps.
TEST_F(CollectionRunTest, StopsAtEachKindOfCheckpointWithoutAFurtherWindowCall) {
  enum class When { AtOnce, InTheNextPause };
  struct Case {
    const char* what;
    std::int32_t firstPage;
    WindowCall trigger;  // the stop is requested after this call...
    When when;           // ...at once, or by an event that the next pause dispatches
    std::vector<std::string> requests;
    std::vector<int> savedArticles;
  };
  // Set up below, once the site's address is known.
  StartSite({.pages = 2, .articlesPerPage = 2});
  const Case cases[] = {
      {"before the first listing page", 1, Set(编辑框_综合记录, FolderLine(Output())), When::AtOnce, {}, {}},
      {"before the first article", 1, Get(编辑框_包含字符), When::AtOnce, {"/news/?page=1"}, {}},
      {"during an article: it is completed first",
       1,
       Append(Gbk("文章地址：") + ArticleAddress(1)),
       When::AtOnce,
       {"/news/?page=1", "/news/1.html"},
       {1}},
      {"in the pause after an article",
       1,
       Set(主窗口, Gbk("2 篇")),
       When::InTheNextPause,
       {"/news/?page=1", "/news/1.html", "/news/2.html"},
       {1, 2}},
      {"in the pause after a listing page", 3, Get(编辑框_包含字符), When::InTheNextPause, {"/news/?page=3"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t requestsBefore = site_->RequestLog().size();
    fs::remove_all(Output());
    // A fresh window per case keeps the call list to this run alone, so that callsWhenStopped can
    // be compared with it.
    MemoryWindow window;
    window.Text(编辑框_翻页地址) = site_->ListingTemplate();
    window.Text(主窗口) = "caption";
    window.Text(按钮_采集) = Gbk("停止采集");
    window.Text(编辑框_起始页号) = std::to_string(c.firstPage);
    window.Text(编辑框_目标页号) = "3";  // a stop missed on page 3 would run the end steps
    std::atomic<bool> stop{false};
    std::size_t callsWhenStopped = 0;
    bool triggered = false;
    // afterCall runs after each call the window records; triggered makes the stop happen only
    // once.
    window.afterCall = [&](const WindowCall& call) {
      if (triggered || !(call == c.trigger)) return;
      triggered = true;
      auto requestStop = [&] {
        stop = true;
        // Records the number of calls at the moment of the stop, to show that no call followed it.
        callsWhenStopped = window.calls.size();
      };
      if (c.when == When::AtOnce) {
        requestStop();
      } else {
        // Deferred until the run next lets the event loop run.
        Post(requestStop);
      }
    };

    RunCollection(window, stop, results_);

    // If the trigger never matched, the checks below would test nothing.
    ASSERT_TRUE(stop);
    std::string log = FolderLine(Output());
    for (int n : c.savedArticles) log += SampleSavedLine(ArticleAddress(n), n);
    EXPECT_EQ(window.Text(编辑框_综合记录), log);
    const std::vector<std::string> requests = site_->RequestLog();
    EXPECT_EQ(std::vector<std::string>(requests.begin() + static_cast<std::ptrdiff_t>(requestsBefore), requests.end()),
              c.requests);
    // Once the stop is seen the run makes no call: the last call is the end of
    // the step that was under way.
    if (c.when == When::AtOnce && c.savedArticles.empty()) {
      EXPECT_EQ(window.calls.back(), c.trigger);
    }
    // With a saved article, the last call is the caption showing the count, which ends that
    // article's step.
    if (!c.savedArticles.empty()) {
      EXPECT_EQ(window.calls.back(), Set(主窗口, Gbk(std::to_string(c.savedArticles.size()) + " 篇")));
    }
    if (c.when == When::InTheNextPause) {
      EXPECT_EQ(window.calls.size(), callsWhenStopped);
    }
    // The end steps did not run, so the button still shows its running text.
    EXPECT_EQ(window.Text(按钮_采集), Gbk("停止采集"));
    // Every file that exists is whole; nothing else is in the folder.
    std::set<std::string> files;
    for (int n : c.savedArticles) {
      files.insert(SampleFileName(n));
      // Each saved file holds the full body.
      EXPECT_EQ(ReadBytes(Output() / PathFromUtf8(SampleTitle(n) + ".txt")), SampleBody(NumberedLabel(n)));
    }
    EXPECT_EQ(NamesIn(Output()), files);
  }
}

// slow.html stalls for a minute; 200 ms after its address line, a second thread sets the stop and
// aborts the fetch, and the run must return long before the stall or the fetch's own limit would
// end it.
TEST_F(CollectionRunTest, AbortCutsAFetchUnderWayShort) {
  StartSite({.pages = 1, .articlesPerPage = 1, .stall = std::chrono::seconds(60)});
  FetchAbort abort;
  std::thread closer;
  window_.afterCall = [&](const WindowCall& call) {
    // The window closes while the run waits for the stalling article.
    if (call == Append(Gbk("文章地址：") + Address("/news/slow.html"))) {
      // Joined after the run returns, since the thread captures the test's locals by reference.
      closer = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The stop is set before the abort, so the run finds it set when the cut-off fetch
        // returns.
        stop_ = true;
        abort.Abort();
      });
    }
  };
  QElapsedTimer clock;
  clock.start();
  RunCollection(window_, stop_, results_, &abort);
  closer.join();

  EXPECT_LT(clock.elapsed(), 8000);  // well inside the fetch's own 10 s limit
  EXPECT_EQ(Log(), FolderLine(Output()) + SavedLine(ArticleAddress(1), SampleTitle(1)) +
                       MissingLine(Address("/news/missing.html")) + FailedLine(Address("/news/slow.html"), "已停止"));
  // No end mark after a stop.
  EXPECT_EQ(Caption(), Gbk("1 篇"));
}

// trickle.html keeps sending and never ends; with the fetch deadline cut to 2 s and two retries
// without waiting, it fails after three tries and the run goes on to page 2.
TEST_F(CollectionRunTest, AnArticleThatNeverEndsFailsAtTheFetchDeadlineAndTheRunGoesOn) {
  StartSite({.pages = 2, .articlesPerPage = 1, .trickle = std::chrono::milliseconds(200)});
  SetPageRange(1, 2, 1);
  const ShortFetchDeadline deadline(std::chrono::seconds(2));
  // An observer that writes the run's events into the window's log box and caption, which the
  // checks below read.
  WindowRunLog log(window_);
  CollectionRunOptions options;
  options.retryPolicy.waits = {std::chrono::milliseconds(0),
                               std::chrono::milliseconds(0)};  // each try meets the deadline
  RunCollection(window_, stop_, results_, log, options);

  EXPECT_EQ(Log(), FolderLine(Output()) + SavedLine(ArticleAddress(1), SampleTitle(1)) +
                       MissingLine(Address("/news/missing.html")) +
                       FailedLine(Address("/news/trickle.html"), "超时（共尝试 3 次）") +
                       SavedLine(ArticleAddress(2), SampleTitle(2)) + SummaryLine(2, 2, 0, Output()));
  EXPECT_EQ(Caption(), Gbk("2 篇 【结束】"));
  EXPECT_EQ(NamesIn(Output()), (std::set<std::string>{SampleTitle(1) + ".txt", SampleTitle(2) + ".txt"}));
}

// A stop that comes once the article's page has arrived aborts nothing of it:
// the article is cut, cleaned, written and reported, and the run then ends.
TEST_F(CollectionRunTest, AnArticleWhosePageHasArrivedIsFinishedDespiteTheAbort) {
  // Two articles on the page; stopping at the first article's title read leaves the second one
  // unfetched.
  StartSite({.pages = 1, .articlesPerPage = 2});
  FetchAbort abort;
  bool stopped = false;
  window_.afterCall = [&](const WindowCall& call) {
    // Reading the title border is the first step after the article's page has arrived.
    if (!stopped && call == Get(编辑框_标题左边)) {
      stopped = true;
      stop_ = true;
      abort.Abort();
    }
  };
  RunCollection(window_, stop_, results_, &abort);

  EXPECT_EQ(Log(), FolderLine(Output()) + SavedLine(ArticleAddress(1), SampleTitle(1)));
  EXPECT_EQ(Caption(), Gbk("1 篇"));
  EXPECT_EQ(ReadBytes(Output() / PathFromUtf8(SampleTitle(1) + ".txt")), SampleBody(NumberedLabel(1)));
  EXPECT_EQ(NamesIn(Output()), (std::set<std::string>{SampleTitle(1) + ".txt"}));
}

// A folder named like article 1's file makes its write fail with the system's reason; article 2 is
// still saved, and the summary counts 1 saved and 2 failed, the 404 included.
TEST_F(CollectionRunTest, AnArticleThatCannotBeSavedIsReportedAndNotCounted) {
  StartSite({.pages = 1, .articlesPerPage = 2});
  fs::create_directories(Output() / u8"问答：AB？.txt");  // a folder where the file should be
  Run();

  EXPECT_EQ(Log(), FolderLine(Output()) + SaveFailedLine(ArticleAddress(1), "问答：AB？", WritingOverAFolderReason()) +
                       SavedLine(ArticleAddress(2), "第2篇新闻（UTF-8）") + MissingLine(Address("/news/missing.html")) +
                       SummaryLine(1, 2, 0, Output()));
  EXPECT_EQ(Caption(), Gbk("1 篇 【结束】"));
  EXPECT_EQ(NamesIn(Output()),
            (std::set<std::string>{"问答：AB？.txt", "第2篇新闻（UTF-8）.txt"}));  // no temporary file
  EXPECT_TRUE(fs::is_directory(Output() / u8"问答：AB？.txt"));
}

// A plain file stands where the output folder should go: the run logs that it cannot write there,
// fetches nothing and leaves the file as it was.
TEST_F(CollectionRunTest, AnOutputFolderThatCannotBeMadeStopsTheRunBeforeAnyFetch) {
  StartSite({.pages = 1, .articlesPerPage = 2});
  std::ofstream(Output()) << "a file where the output folder should be";
  Run();

  EXPECT_EQ(Log(), FolderLine(Output()) + Gbk("【未采集：无法写入 " + Utf8OfPath(Output()) + "】\r\n"));
  EXPECT_TRUE(site_->RequestLog().empty());
  EXPECT_EQ(NamesIn(Desktop()), (std::set<std::string>{"TXT"}));
  EXPECT_EQ(ReadBytes(Output()), "a file where the output folder should be");
}

// Settings changed after article 1's result line apply to article 2: the title borders now take
// the whole <title> text with the site name, and with box 1 ticked the body carries "[MS]".
TEST_F(CollectionRunTest, SettingsEditedDuringARunTakeEffectAtTheNextArticle) {
  StartSite({.pages = 1, .articlesPerPage = 2});
  bool edited = false;
  // The folder line is written with a set, not an append, so the first append ending in CRLF is
  // article 1's result.
  window_.afterCall = [&](const WindowCall& call) {
    // Once the first article's line is complete, all its settings were read.
    if (edited || call.kind != WindowCall::Kind::AppendText || !call.text.ends_with("\r\n")) return;
    // Set once, so the edit happens after the first article only.
    edited = true;
    window_.Ticked(选择框1) = true;
    window_.Text(编辑框_待替换文本) = "[MS]";
    window_.Text(编辑框_标题左边) = "<title>";
    window_.Text(编辑框_标题右边) = "</title>";
  };
  Run();

  EXPECT_EQ(Log(), FolderLine(Output()) + SavedLine(ArticleAddress(1), "问答：AB？") +
                       SavedLine(ArticleAddress(2), "第2篇新闻（UTF-8）-样例新闻网") +
                       MissingLine(Address("/news/missing.html")) + SummaryLine(2, 1, 0, Output()));
  EXPECT_EQ(ReadBytes(Output() / u8"问答：AB？.txt"), SampleBody(NumberedLabel(1)));
  EXPECT_EQ(ReadBytes(Output() / u8"第2篇新闻（UTF-8）-样例新闻网.txt"),
            Gbk("这是第2篇新闻的正文。\r\n热线电话：\r\n：[MS]www.sample-news.cn"));
}

// Only the extra titles are linked, after the missing link. The 300-character title appears whole
// in the log, but its file name is cut to 83 characters; ".", ".." and "..." become plain names
// ending in ".txt"; "同 名" and "同/名" both clean to "同名", and the second one is numbered.
TEST_F(CollectionRunTest, UnusualTitlesAreSavedInsideTheFolderUnderNamesThatFit) {
  const std::string longTitle = Repeat("长", 300);
  // The last two differ only in what cleaning removes: the later one is numbered.
  StartSite({.pages = 1, .articlesPerPage = 0, .extraTitles = {longTitle, ".", "..", "...", "同 名", "同/名"}});
  Run();

  EXPECT_EQ(Log(), FolderLine(Output()) + MissingLine(Address("/news/missing.html")) +
                       SavedLine(Address("/news/extra-1.html"), longTitle) +  // the whole title
                       SavedLine(Address("/news/extra-2.html"), ".") + SavedLine(Address("/news/extra-3.html"), "..") +
                       SavedLine(Address("/news/extra-4.html"), "...") +
                       SavedLine(Address("/news/extra-5.html"), "同名") +
                       SavedLine(Address("/news/extra-6.html"), "同名，文件名：同名 (2).txt") +
                       SummaryLine(6, 1, 0, Output()));
  EXPECT_EQ(Caption(), Gbk("6 篇 【结束】"));
  EXPECT_EQ(NamesIn(Output()), (std::set<std::string>{Repeat("长", 83) + ".txt", "..txt", "...txt", "....txt",
                                                      "同名.txt", "同名 (2).txt"}));
  // Each file holds its own article's body, so the number went to the later article.
  EXPECT_EQ(ReadBytes(Output() / u8"同名.txt"), SampleBody("附加新闻5"));
  EXPECT_EQ(ReadBytes(Output() / u8"同名 (2).txt"), SampleBody("附加新闻6"));
  EXPECT_EQ(ReadBytes(Output() / PathFromUtf8(Repeat("长", 83) + ".txt")), SampleBody("附加新闻1"));
  EXPECT_EQ(ReadBytes(Output() / "...txt"), SampleBody("附加新闻3"));
  EXPECT_EQ(NamesIn(Desktop()), (std::set<std::string>{"TXT"}));
}

TEST_F(CollectionRunTest, TheOutputFolderTextIsAFolderBelowTheDesktop) {
  struct Case {
    std::string folderText;  // UTF-8
    std::string folder;      // UTF-8, below the desktop
  };
  const Case cases[] = {
      {"", ""},
      {"TXT", "TXT"},
      {"文章", "文章"},
      {"a/b", "a/b"},
      {"/abs", "abs"},
      {"文章\\2024", "文章/2024"},  // both separators, as typed in a desktop tool
      {"文章/2024", "文章/2024"},
      {"\\文章\\", "文章"},
      {"a\\\\b", "a/b"},  // empty parts are ignored
      {".\\a", "a"},
      {"淺\\水", "淺/水"},  // in GBK "淺" ends in the byte of a backslash
  };
  StartSite({.pages = 1, .articlesPerPage = 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folderText);
    window_.Text(编辑框_输出目录) = Gbk(c.folderText);
    // Each case runs again with the files of earlier cases left in place; only this case's folder
    // is read.
    Run();
    // lexically_normal drops the trailing separator that an empty folder text leaves.
    EXPECT_EQ(ReadBytes((Desktop() / PathFromUtf8(c.folder)).lexically_normal() / u8"问答：AB？.txt"),
              SampleBody(NumberedLabel(1)));
  }
}

// A run with an observer of its own reports every listing page and article
// to it, in order, and only reads the window: its log box and caption are the
// window's observer's to write.
TEST_F(CollectionRunTest, ReportsEachPageAndArticleAsEventsAndWritesNothingToTheWindow) {
  // Two pages of two articles each, with page 1's missing link, all reported through the recorder.
  StartSite({.pages = 2, .articlesPerPage = 2});
  SetPageRange(1, 2, 1);
  EventRecorder recorder;
  // A run with an observer of its own and default options.
  RunCollection(window_, stop_, results_, recorder, {});

  const auto saved = [&](int n) {
    return "saved " + ArticleAddress(n) + " " + SampleTitle(n) + " in " +
           Utf8OfPath(Output() / PathFromUtf8(SampleTitle(n) + ".txt"));
  };
  const std::string missing = Address("/news/missing.html");
  // The missing article fails with no title and a 404; the ending counts 4 saved and 1 failed and
  // shows no skipped count.
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{
                                "started",
                                "page 1",
                                "article " + ArticleAddress(1),
                                saved(1),
                                "article " + ArticleAddress(2),
                                saved(2),
                                "article " + missing,
                                "failed " + missing + " \"\": fetch failed, status 404, \"\"",
                                "page 2",
                                "article " + ArticleAddress(3),
                                saved(3),
                                "article " + ArticleAddress(4),
                                saved(4),
                                "ended: 4 saved, 1 failed, finished",
                            }));
  EXPECT_EQ(ReadBytes(Output() / PathFromUtf8(SampleTitle(3) + ".txt")), SampleBody(NumberedLabel(3)));
  // The run only reads texts and ticks; no set or append reaches the window.
  for (const WindowCall& call : window_.calls) {
    EXPECT_TRUE(call.kind == WindowCall::Kind::GetText || call.kind == WindowCall::Kind::IsTicked)
        << testing::PrintToString(call);
  }
  EXPECT_EQ(Log(), "an earlier log");
  EXPECT_EQ(Caption(), Gbk("旧标题"));
}

// Why an article failed travels with its event: the file that could not be
// written (with its title), the page that never came, and a stop that ends
// the run after the article under way.
TEST_F(CollectionRunTest, EachFailedArticleCarriesItsReasonAndAStopEndsTheRunAsStopped) {
  // Three failures in one run: the file blocked by a folder, the 404, and the stalled page, cut
  // short when its article event arrives.
  StartSite({.pages = 1, .articlesPerPage = 1, .stall = std::chrono::seconds(60)});
  fs::create_directories(Output() / u8"问答：AB？.txt");  // a folder where the file should be
  FetchAbort abort;
  EventRecorder recorder;
  // The stop and abort come as the slow article starts, so its fetch is the one that is cut.
  recorder.onEvent = [&](const std::string& line) {
    if (line != "article " + Address("/news/slow.html")) return;
    stop_ = true;
    abort.Abort();
  };
  CollectionRunOptions options;
  // Here the abort is handed over in the options; other runs pass it as an argument.
  options.abort = &abort;
  RunCollection(window_, stop_, results_, recorder, options);

  // Even a stopped run reports its ending to the observer, with 0 saved and 3 failed.
  const std::string missing = Address("/news/missing.html");
  const std::string slow = Address("/news/slow.html");
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{
                                "started",
                                "page 1",
                                "article " + ArticleAddress(1),
                                "failed " + ArticleAddress(1) + " \"问答：AB？\": file not written, status 0, \"" +
                                    WritingOverAFolderReason() + "\"",
                                "article " + missing,
                                "failed " + missing + " \"\": fetch failed, status 404, \"\"",
                                "article " + slow,
                                "failed " + slow + " \"\": fetch failed, status 0, \"Aborted\"",
                                "ended: 0 saved, 3 failed, stopped",
                            }));
}

}  // namespace

// Starting, stopping and closing against the real window at the awkward
// moments: a request of the run waiting in the window's queue when the stop or
// the close comes, a stop while a listing page is fetched, a close before the
// run's first page, rapid clicks on the collect button, and closing with and
// without a run behind. Each ends by checking what the run left behind: no
// worker thread, no temporary file, and every article the log reports saved
// whole on disk.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "network/page_fetcher.h"
#include "tests/ui/window_fixture.h"
#include "text/gbk_codec.h"
#include "text/utf8_path.h"

namespace {

using namespace std::chrono_literals;
using Id = ControlId;
namespace fs = std::filesystem;

// The names of this process's threads (Linux: /proc), leaving out the idle
// threads that Qt's global thread pool keeps for half a minute after work of
// its own; the program starts none of them.
std::vector<std::string> ThreadNames() {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator task("/proc/self/task", error), end; !error && task != end; task.increment(error)) {
    std::ifstream comm(task->path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name != "Thread (pooled)") names.push_back(name);
  }
  return names;
}

// Threads started by QThread carry its class name; the window starts no other
// QThread than the worker of a run.
int WorkerThreads() {
  const std::vector<std::string> names = ThreadNames();
  return static_cast<int>(std::count(names.begin(), names.end(), "QThread"));
}

// Whether the system thread of every ended run has gone. A run has ended when
// its QThread has finished, which is what the window waits for; the system
// thread still winds down for a moment after that, longer on a busy machine.
bool WorkerThreadsGone() {
  return WaitUntil([] { return WorkerThreads() == 0; });
}

// Events posted to `object` and not yet delivered. Qt keeps this count in the
// object's data, which a subclass may name; it shows a worker's request waiting
// in the window thread's queue without delivering it.
int PendingEvents(QObject* object) {
  struct Peek : QObject {
    static auto Data() { return &Peek::d_ptr; }
  };
  return (object->*Peek::Data())->postedEvents.loadRelaxed();
}

// Polls `done` on the calling thread without processing its events; false
// after `limit` (a bound for hangs only).
template <typename Condition>
bool WaitWithoutEvents(Condition done, std::chrono::milliseconds limit = 30s) {
  const auto due = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < due) std::this_thread::sleep_for(1ms);
  return done();
}

// The file body of sample-site article N under the default settings, from its
// address ".../news/N.html".
std::string BodyOfArticle(std::string_view address) {
  const std::size_t name = address.rfind('/') + 1;
  const std::string number(address.substr(name, address.find(".html") - name));
  return SampleBody("第" + number + "篇新闻");
}

// The files that the log's finished lines promise, by file name (UTF-8), with
// the body each must hold: the title's name, or the one the line names when
// another article already holds it.
std::map<std::string, std::string> FilesTheLogReportsSaved(std::string_view log) {
  const std::string addressOpen = Gbk("文章地址：");
  const std::string savedOpen = Gbk(" 【采集成功：");
  const std::string savedClose = Gbk("】");
  const std::string fileNamed = Gbk("，文件名：");
  std::map<std::string, std::string> files;
  for (std::size_t end = log.find("\r\n"), start = 0; end != std::string_view::npos;
       start = end + 2, end = log.find("\r\n", start)) {
    const std::string_view line = log.substr(start, end - start);
    const std::size_t saved = line.find(savedOpen);
    if (saved == std::string_view::npos || !line.starts_with(addressOpen) || !line.ends_with(savedClose)) continue;
    const std::string_view address = line.substr(addressOpen.size(), saved - addressOpen.size());
    const std::string_view said =
        line.substr(saved + savedOpen.size(), line.size() - saved - savedOpen.size() - savedClose.size());
    const std::size_t named = said.find(fileNamed);
    const std::string name =
        named == std::string_view::npos ? GbkToUtf8(said) + ".txt" : GbkToUtf8(said.substr(named + fileNamed.size()));
    files[name] = BodyOfArticle(address);
  }
  return files;
}

// Ends the process with a message when the test it guards has not finished
// within `limit`. A deadlock between the window thread and the worker blocks
// every event loop, so no timer inside the test could report it.
class HangGuard {
 public:
  explicit HangGuard(std::chrono::seconds limit)
      : test_(testing::UnitTest::GetInstance()->current_test_info()->name()), watcher_([this, limit] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (finished_.wait_for(lock, limit, [this] { return done_; })) return;
          std::fprintf(stderr, "%s has not finished after %lld s: a deadlock?\n", test_.c_str(),
                       static_cast<long long>(limit.count()));
          std::abort();
        }) {}
  ~HangGuard() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    finished_.notify_all();
    watcher_.join();
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  std::string test_;
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  std::thread watcher_;  // last: it uses the members above
};

class RunControlTest : public WindowTest {
 protected:
  explicit RunControlTest(SampleSiteOptions options) : WindowTest(std::move(options)) {}

  void SetUp() override {
    WindowTest::SetUp();
    // Once the site has answered a request, all its threads exist: only then
    // does the count serve as the baseline.
    std::string probe = Address(kProbe);
    FetchPage(probe);
    threadsBefore_ = ThreadNames().size();
  }

  // The requests since the set-up's probe.
  std::vector<std::string> Requests() const {
    std::vector<std::string> requests = site_.RequestLog();
    if (!requests.empty() && requests.front() == kProbe) requests.erase(requests.begin());
    return requests;
  }
  bool Requested(std::string_view target) const {
    const std::vector<std::string> requests = Requests();
    return std::find(requests.begin(), requests.end(), target) != requests.end();
  }

  void SetPageRange(int start, int target) {
    Window().SetText(Id::编辑框_起始页号, std::to_string(start));
    Window().SetText(Id::编辑框_目标页号, std::to_string(target));
  }

  // Closes the window from inside the application's event loop, as the user
  // does, after `beforeClose`; the exit code of that loop (99 when it did not
  // end within a minute).
  int CloseInsideTheEventLoop(const std::function<void()>& beforeClose = [] {}) {
    QTimer::singleShot(0, window_.get(), [&] {
      beforeClose();
      window_->close();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    limit.start(60s);
    return QApplication::exec();
  }

  // What every way of ending a run must leave: no worker thread, no thread
  // more than before the test, no temporary file, and every article the log
  // reports saved on disk with its whole body; no other file.
  void ExpectTheRunLeftNothingBehind() {
    EXPECT_TRUE(WorkerThreadsGone()) << WorkerThreads() << " worker threads";
    EXPECT_TRUE(WaitUntil([&] { return ThreadNames().size() <= threadsBefore_; }))
        << testing::PrintToString(ThreadNames()) << ", " << threadsBefore_ << " before the test";
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(OutputFolder(), error)) {
      const std::string name = Utf8OfPath(entry.path().filename());
      EXPECT_FALSE(name.starts_with(".gleaner-")) << "temporary file left: " << name;
      if (!IsStateStoreName(name)) files[name] = ReadBytes(entry.path());
    }
    EXPECT_EQ(files, FilesTheLogReportsSaved(Log()));
  }

  // Whether the window counts no run as going, asked without waiting: a rules
  // file is opened then and refused while a run is going.
  bool WindowSeesNoRun() {
    const fs::path file = home_.Path() / "current.rules.json";
    return Window().SaveRulesFile(file) && Window().OpenRulesFile(file);
  }

  static constexpr std::string_view kProbe = "/probe";

  HangGuard hangGuard_{std::chrono::minutes(3)};
  std::size_t threadsBefore_ = 0;
};

// The run is held while it fetches article 2 of page 1 (articles 1, 2, then
// the missing one; page 2 has articles 3 and 4).
class HeldArticleTest : public RunControlTest, public testing::WithParamInterface<bool> {
 protected:
  HeldArticleTest() : RunControlTest({.pages = 2, .articlesPerPage = 2, .heldTargets = {"/news/2.html"}}) {}

  bool ByClosing() const { return GetParam(); }

  // Lets the held fetch answer while the window thread processes nothing, and
  // returns once the run has posted its next window request, which then waits
  // in the queue.
  void LetTheRunQueueARequest() {
    ASSERT_TRUE(WaitWithoutEvents([&] {
      QCoreApplication::sendPostedEvents();
      return PendingEvents(window_.get()) == 0;
    }));
    site_.Release();
    ASSERT_TRUE(WaitWithoutEvents([&] { return PendingEvents(window_.get()) > 0; }));
  }
};

TEST_P(HeldArticleTest, AStopWhileARunRequestWaitsInTheQueueServesItAndEndsAtTheNextCheckpoint) {
  MakeReady();
  ClickCollect();
  ASSERT_EQ(Text(Id::按钮_采集), Gbk("停止采集"));
  ASSERT_TRUE(WaitUntil([&] { return Requested("/news/2.html"); }));

  if (ByClosing()) {
    EXPECT_EQ(CloseInsideTheEventLoop([&] { LetTheRunQueueARequest(); }), 0);
    EXPECT_FALSE(window_->isVisible());
  } else {
    LetTheRunQueueARequest();
    ClickCollect();
    EXPECT_EQ(Text(Id::按钮_采集), Gbk("开始采集"));
    EXPECT_TRUE(Enabled(Id::按钮_采集));
  }

  // Read at once, no event served since the stop returned: the waiting request
  // was served, article 2 was completed whole, nothing was started after it,
  // and the window already counts the run as ended.
  EXPECT_EQ(Requests(), (std::vector<std::string>{"/news/?page=1", "/news/1.html", "/news/2.html"}));
  EXPECT_EQ(Log(), FolderLine(OutputFolder()) + SavedLine(Address("/news/1.html"), "问答：AB？") +
                       SavedLine(Address("/news/2.html"), "第2篇新闻（UTF-8）"));
  EXPECT_EQ(Text(Id::主窗口), Gbk("2 篇"));
  EXPECT_TRUE(WindowSeesNoRun());
  ExpectTheRunLeftNothingBehind();
}

INSTANTIATE_TEST_SUITE_P(ByClickOrClose, HeldArticleTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Closing" : "ClickingStop";
                         });

class HeldListingPageTest : public RunControlTest {
 protected:
  HeldListingPageTest() : RunControlTest({.pages = 2, .articlesPerPage = 2, .heldTargets = {"/news/?page=2"}}) {}
};

TEST_F(HeldListingPageTest, AStopWhileAListingPageIsFetchedCutsItShortAndKeepsTheLastPagesResults) {
  SetPageRange(1, 3);
  MakeReady();
  ClickCollect();
  ASSERT_TRUE(WaitUntil([&] { return Requested("/news/?page=2"); }));
  ASSERT_EQ(Text(Id::按钮_采集), Gbk("停止采集"));

  // The page is held until the site stops: only a stop that cuts the fetch short returns.
  ClickCollect();
  EXPECT_EQ(Text(Id::按钮_采集), Gbk("开始采集"));
  EXPECT_TRUE(Enabled(Id::按钮_采集));

  // The page cut short is no page: the step results are still page 1's.
  EXPECT_EQ(results_.LinkList(),
            (TextList{Address("/news/1.html"), Address("/news/2.html"), Address("/news/missing.html")}));
  EXPECT_EQ(Requests(), (std::vector<std::string>{"/news/?page=1", "/news/1.html", "/news/2.html", "/news/missing.html",
                                                  "/news/?page=2"}));
  EXPECT_EQ(Log(), FolderLine(OutputFolder()) + SavedLine(Address("/news/1.html"), "问答：AB？") +
                       SavedLine(Address("/news/2.html"), "第2篇新闻（UTF-8）") +
                       MissingLine(Address("/news/missing.html")));
  EXPECT_EQ(Text(Id::主窗口), Gbk("2 篇"));
  EXPECT_TRUE(WindowSeesNoRun());
  ExpectTheRunLeftNothingBehind();
}

class SmallSiteTest : public RunControlTest {
 protected:
  SmallSiteTest() : RunControlTest({.pages = 1, .articlesPerPage = 1}) {}
};

TEST_F(SmallSiteTest, ACloseAtTheFirstInstantOfARunStopsItBeforeTheFirstListingPage) {
  const std::string caption = Text(Id::主窗口);
  Window().SetText(Id::编辑框_综合记录, "an earlier log");
  results_.SetPageSource("a page of a step test");  // a listing page processed would replace it
  // Queued ahead of every request of the run: the close comes first.
  QMetaObject::invokeMethod(
      window_.get(), [&] { window_->close(); }, Qt::QueuedConnection);
  MakeReady();
  ClickCollect();

  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(results_.PageSource(), "a page of a step test");
  // The run did its start steps, served while the close waited for it, and no more.
  EXPECT_EQ(Log(), FolderLine(OutputFolder()));
  EXPECT_TRUE(fs::is_directory(OutputFolder()));
  EXPECT_EQ(Text(Id::主窗口), caption);
  EXPECT_TRUE(WindowSeesNoRun());
  ExpectTheRunLeftNothingBehind();
}

TEST_F(SmallSiteTest, ClosingWhenNoRunWasEverStartedEndsTheEventLoopWithExitCodeZero) {
  // Never started: there is nothing to stop and nothing is written.
  EXPECT_EQ(CloseInsideTheEventLoop(), 0);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(fs::exists(OutputFolder()));
  ExpectTheRunLeftNothingBehind();
}

TEST_F(SmallSiteTest, ClosingAfterARunHasEndedEndsTheEventLoopWithExitCodeZero) {
  MakeReady();
  ClickCollect();
  ASSERT_TRUE(WaitUntil([&] { return RunEnded(); }));
  EXPECT_EQ(CloseInsideTheEventLoop(), 0);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(Log(), FolderLine(OutputFolder()) + SavedLine(Address("/news/1.html"), "问答：AB？") +
                       MissingLine(Address("/news/missing.html")) + SummaryLine(1, 1, 0, OutputFolder()));
  ExpectTheRunLeftNothingBehind();
}

// Runs that last several seconds whatever the machine's speed: page 1 with
// article 1 and the missing one, then 999 empty pages, each followed by a
// 5-millisecond pause.
class LongRunTest : public RunControlTest {
 protected:
  LongRunTest() : RunControlTest({.pages = 1, .articlesPerPage = 1}) {}

  // Each run asks for the pages from 1 on, in order; runs that overlapped
  // would interleave their requests.
  static bool IsOneRunsRequests(const std::vector<std::string>& requests, std::size_t first, std::size_t end) {
    const std::vector<std::string> head = {"/news/?page=1", "/news/1.html", "/news/missing.html"};
    for (std::size_t i = first; i < end; ++i) {
      const std::size_t n = i - first;
      const std::string expected = n < head.size() ? head[n] : "/news/?page=" + std::to_string(n - head.size() + 2);
      if (requests[i] != expected) return false;
    }
    return true;
  }
};

TEST_F(LongRunTest, RapidClicksRunOneRunAtATimeAndClicksOnTheDisabledButtonDoNothing) {
  SetPageRange(1, 1000);

  // Every request of a run passes through the window's queue: count the
  // workers alive at each.
  int mostWorkers = 0;
  struct Watch : QObject {
    std::function<void()> onRequest;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::MetaCall) onRequest();
      return false;
    }
  } watch;
  watch.onRequest = [&] { mostWorkers = std::max(mostWorkers, WorkerThreads()); };
  window_->installEventFilter(&watch);

  // While a click's handler pauses or waits, the button is clicked again and
  // again; it is disabled then, so those clicks must do nothing.
  bool inHandler = false;
  int clicksWhileDisabled = 0;
  int clicksWhileEnabled = 0;
  QTimer clicker;
  QObject::connect(&clicker, &QTimer::timeout, [&] {
    if (!inHandler) return;
    ++(Enabled(Id::按钮_采集) ? clicksWhileEnabled : clicksWhileDisabled);
    ClickCollect();
  });
  clicker.start(20);

  // Locked, as the window starts: a click starts nothing.
  ASSERT_FALSE(Enabled(Id::按钮_采集));
  ClickCollect();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(WorkerThreads(), 0);

  MakeReady();
  int runs = 0;
  for (int click = 1; click <= 20; ++click) {
    SCOPED_TRACE("click " + std::to_string(click));
    const bool starts = click % 2 == 1;
    if (!starts) {
      // The run under way has asked for its first page.
      ASSERT_TRUE(WaitUntil([&] {
        const std::vector<std::string> requests = Requests();
        return std::count(requests.begin(), requests.end(), "/news/?page=1") == runs;
      }));
    }
    inHandler = true;
    ClickCollect();
    inHandler = false;
    QCoreApplication::processEvents();
    runs += starts ? 1 : 0;
    // Running after a start, ready after a stop, and a worker only while running.
    ASSERT_EQ(Text(Id::按钮_采集), Gbk(starts ? "停止采集" : "开始采集"));
    ASSERT_TRUE(Enabled(Id::按钮_采集));
    // A stopped worker has left its function; its thread is gone a moment later.
    ASSERT_TRUE(WaitUntil([&] { return WorkerThreads() == (starts ? 1 : 0); }));
  }
  clicker.stop();
  window_->removeEventFilter(&watch);

  EXPECT_GT(clicksWhileDisabled, 0);
  EXPECT_EQ(clicksWhileEnabled, 0);
  EXPECT_EQ(mostWorkers, 1);
  // Ten runs, one after another: the request log is ten runs' requests end to end.
  const std::vector<std::string> requests = Requests();
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (requests[i] == "/news/?page=1") starts.push_back(i);
  }
  ASSERT_EQ(starts.size(), 10u);
  EXPECT_EQ(starts.front(), 0u);
  starts.push_back(requests.size());
  for (std::size_t run = 0; run + 1 < starts.size(); ++run) {
    EXPECT_TRUE(IsOneRunsRequests(requests, starts[run], starts[run + 1])) << "run " << run + 1;
  }
  EXPECT_FALSE(Text(Id::主窗口).ends_with(Gbk(" 【结束】")));  // every run was stopped
  ExpectTheRunLeftNothingBehind();
}

TEST_F(LongRunTest, AClickThatAStepSixTestAllowsDuringTheStartPauseStartsNothing) {
  SetPageRange(1, 1000);
  Window().SetVisible(Id::标签_测试6, true);
  bool enabledInPause = false;
  // Runs inside the start's pause: the step 6 test enables the button, which
  // is then clicked.
  QMetaObject::invokeMethod(
      window_.get(),
      [&] {
        Click(Id::标签_测试6);
        enabledInPause = Enabled(Id::按钮_采集);
        ClickCollect();
      },
      Qt::QueuedConnection);
  MakeReady();
  ClickCollect();
  ASSERT_TRUE(enabledInPause);

  // One run, going, and the button stops it.
  EXPECT_EQ(Text(Id::按钮_采集), Gbk("停止采集"));
  EXPECT_TRUE(Enabled(Id::按钮_采集));
  EXPECT_EQ(WorkerThreads(), 1);
  ClickCollect();
  EXPECT_EQ(Text(Id::按钮_采集), Gbk("开始采集"));
  const std::vector<std::string> requests = Requests();
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "/news/?page=1"), 1);
  ExpectTheRunLeftNothingBehind();
}

}  // namespace

// The worker thread of the collection runs: one at a time, a fresh stop flag
// per run, and waits that keep the window thread's events flowing.
#include "run/collection_worker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Runs until its stop flag is set.
void RunUntilStopped(const std::atomic<bool>& stopFlag) {
  while (!stopFlag.load()) std::this_thread::sleep_for(1ms);
}

// An idle worker must answer both calls at once: neither RequestStop nor WaitUntilEnded may block
// or fail when no run was started.
TEST(CollectionWorkerTest, WithoutARunNothingWaitsOrStops) {
  CollectionWorker worker;
  EXPECT_FALSE(worker.IsRunning());
  worker.RequestStop();
  worker.WaitUntilEnded();
}

TEST(CollectionWorkerTest, RunsOnItsOwnThreadUntilStopped) {
  CollectionWorker worker;
  // The flags start at the opposite of the expected values, so each check below passes only if the
  // run really wrote them.
  std::atomic<bool> flagAtStart = true;
  std::atomic<bool> abortedAtStart = true;
  std::atomic<bool> abortedAtStop = false;
  std::atomic<bool> started = false;
  // Not atomic; it is read only after WaitUntilEnded returns, when the run thread has finished
  // writing it.
  std::thread::id runThread;
  worker.Start([&](const std::atomic<bool>& stopFlag, const FetchAbort& fetchAbort) {
    flagAtStart = stopFlag.load();
    abortedAtStart = fetchAbort.IsAborted();
    runThread = std::this_thread::get_id();
    started = true;
    RunUntilStopped(stopFlag);
    // The abort follows the flag; a stop that never aborts fails after a few seconds.
    for (int i = 0; i < 5000 && !fetchAbort.IsAborted(); ++i) std::this_thread::sleep_for(1ms);
    abortedAtStop = fetchAbort.IsAborted();
  });
  while (!started.load()) std::this_thread::sleep_for(1ms);
  // started is set inside the run, so here the run is certainly still looping in RunUntilStopped.
  EXPECT_TRUE(worker.IsRunning());
  worker.RequestStop();
  // Returns only after the run has seen the flag and then waited, for up to 5000 polls of 1ms, for
  // its fetch abort.
  worker.WaitUntilEnded();
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_FALSE(flagAtStart);
  EXPECT_FALSE(abortedAtStart);
  EXPECT_TRUE(abortedAtStop) << "a stop cuts the run's fetches short";
  EXPECT_NE(runThread, std::this_thread::get_id());

  // The next run gets a new, cleared flag and fetches that are not aborted.
  worker.Start([&](const std::atomic<bool>& stopFlag, const FetchAbort& fetchAbort) {
    flagAtStart = stopFlag.load();
    abortedAtStart = fetchAbort.IsAborted();
  });
  // No stop is requested, since this run ends on its own right after recording its start values.
  worker.WaitUntilEnded();
  EXPECT_FALSE(flagAtStart);
  EXPECT_FALSE(abortedAtStart);
}

// Each BlockingQueuedConnection call holds the run thread until the test thread handles it, and
// nothing here runs an event loop but WaitUntilEnded. A wait that did not process events would
// deadlock.
TEST(CollectionWorkerTest, WaitingServesTheRequestsTheRunMakesOfTheWindowThread) {
  CollectionWorker worker;
  std::vector<int> served;  // touched on the window thread only
  worker.Start([&](const std::atomic<bool>&, const FetchAbort&) {
    for (int i = 0; i < 50; ++i) {
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [&served, i] { served.push_back(i); }, Qt::BlockingQueuedConnection);
    }
  });
  worker.WaitUntilEnded();
  // ASSERT rather than EXPECT, so the indexing below never reads past the end.
  ASSERT_EQ(served.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(served[static_cast<std::size_t>(i)], i);
}

TEST(CollectionWorkerTest, ANewRunStartsOnlyAfterTheEarlierThreadHasEnded) {
  CollectionWorker worker;
  std::mutex lock;
  std::vector<std::string> events;
  // Both the run thread and the timer on the test thread write events, hence the lock.
  const auto note = [&](std::string event) {
    const std::lock_guard guard(lock);
    events.push_back(std::move(event));
  };
  std::atomic<bool> started = false;
  std::atomic<bool> release = false;
  worker.Start([&](const std::atomic<bool>&, const FetchAbort&) {
    note("first started");
    started = true;
    while (!release.load()) std::this_thread::sleep_for(1ms);
    note("first ended");
  });
  while (!started.load()) std::this_thread::sleep_for(1ms);
  // Released by the window thread's events while Start waits for the first run.
  QTimer::singleShot(100, [&] {
    note("released");
    release = true;
  });
  // This Start must keep processing events while it waits for the first run. Otherwise the 100ms
  // timer never fires, release stays false, and both threads hang.
  worker.Start([&](const std::atomic<bool>&, const FetchAbort&) { note("second started"); });
  worker.WaitUntilEnded();
  EXPECT_EQ(events, (std::vector<std::string>{"first started", "released", "first ended", "second started"}));
}

TEST(CollectionWorkerTest, WaitingOutlastsAnApplicationThatIsQuittingAndStillServesTheRun) {
  CollectionWorker worker;
  std::atomic<bool> served = false;
  std::atomic<bool> runSawItServed = false;
  std::atomic<bool> runEnded = false;
  bool endedWhenWaitReturned = false;
  // A delay of 0 runs the body from inside the event loop started by exec below.
  QTimer::singleShot(0, [&] {
    worker.Start([&](const std::atomic<bool>&, const FetchAbort&) {
      std::this_thread::sleep_for(100ms);
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [&served] { served = true; }, Qt::QueuedConnection);
      // Polls for up to 500 × 10ms = 5s for the queued call to be handled.
      for (int i = 0; i < 500 && !served.load(); ++i) std::this_thread::sleep_for(10ms);
      runSawItServed = served.load();
      runEnded = true;
    });
    QCoreApplication::exit(0);  // event loops now return at once
    // After exit, nested event loops return at once, yet this wait must both outlast the run and
    // still deliver its queued call.
    worker.WaitUntilEnded();
    endedWhenWaitReturned = runEnded.load();
  });
  QCoreApplication::exec();
  EXPECT_TRUE(endedWhenWaitReturned);
  EXPECT_TRUE(runSawItServed);
}

TEST(CollectionWorkerTest, GoingAwayStopsTheRunAndWaitsForIt) {
  std::atomic<bool> stopped = false;
  {
    CollectionWorker worker;
    worker.Start([&](const std::atomic<bool>& stopFlag, const FetchAbort&) {
      RunUntilStopped(stopFlag);
      stopped = true;
    });
  }
  // Leaving the scope destroys the worker, which has to set the stop flag and join. Otherwise
  // RunUntilStopped never returns.
  EXPECT_TRUE(stopped);
}

}  // namespace

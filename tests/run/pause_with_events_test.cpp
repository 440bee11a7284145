/*
 * Tests for PauseWithEvents and the Qt event-processing hook, all driven through the calling
 * thread's Qt event queue. Lambdas queued with Post show whether a pause dispatched events: zero
 * or negative intervals must not, while a positive pause must wait at least its interval without
 * burning CPU. Tests that post an event must leave the queue empty afterwards so that later tests
 * start clean.
 */
#include "run/pause_with_events.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <chrono>
#include <thread>
#include <vector>

#include "pipeline/event_hook.h"
#include "run/event_processing.h"
#include "tests/support/process_cpu_time.h"

namespace {

// Queues `action` on the calling (window) thread's event loop.
template <typename Action>
void Post(Action action) {
  // A queued connection runs the action only when this thread next processes events, so a test can
  // check whether a pause dispatched anything.
  QMetaObject::invokeMethod(QCoreApplication::instance(), action, Qt::QueuedConnection);
}

TEST(PauseWithEvents, ZeroOrLessReturnsAtOnceWithoutDispatching) {
  bool dispatched = false;
  Post([&] { dispatched = true; });
  EXPECT_TRUE(PauseWithEvents(0));
  EXPECT_TRUE(PauseWithEvents(-5));
  // The second argument is the unit; unit 1 makes an interval of 1 last at least 1000 ms.
  EXPECT_TRUE(PauseWithEvents(-1, 3));
  EXPECT_FALSE(dispatched);
  QCoreApplication::processEvents();  // leave the queue empty for the next test
  EXPECT_TRUE(dispatched);
}

TEST(PauseWithEvents, NeverReturnsBeforeTheIntervalInAnyUnit) {
  struct Case {
    std::int32_t interval;
    std::int32_t unit;
    qint64 atLeastMs;
  };
  // Unit 0 counts milliseconds; the last case expects 1 in unit 1 to last at least 1000 ms.
  const Case cases[] = {{1, 0, 1}, {2, 0, 2}, {5, 0, 5}, {5, 0, 5}, {13, 0, 13}, {37, 0, 37}, {1, 1, 1000}};
  for (const Case& c : cases) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(PauseWithEvents(c.interval, c.unit));
    EXPECT_GE(clock.elapsed(), c.atLeastMs) << c.interval << " in unit " << c.unit;
  }
}

TEST(PauseWithEvents, SleepsInsteadOfSpinning) {
  const auto before = ProcessCpuTime();
  PauseWithEvents(300);
  EXPECT_LT(ProcessCpuTime() - before, std::chrono::milliseconds(150));  // a spinning wait would burn about 300
}

TEST(PauseWithEvents, DispatchesPostedEventsBeforeItReturns) {
  bool dispatched = false;
  Post([&] { dispatched = true; });
  PauseWithEvents(20);
  EXPECT_TRUE(dispatched);
}

TEST(PauseWithEvents, PausesNestInsideADispatchedEvent) {
  std::vector<const char*> order;
  QElapsedTimer clock;
  clock.start();
  Post([&] {
    order.push_back("inner begins");
    // This 60 ms pause runs inside the outer 10 ms pause, which returns only after it, so the
    // total is at least 60 ms.
    PauseWithEvents(60);
    order.push_back("inner ends");
  });
  PauseWithEvents(10);
  order.push_back("outer ends");
  EXPECT_EQ(order, (std::vector<const char*>{"inner begins", "inner ends", "outer ends"}));
  EXPECT_GE(clock.elapsed(), 60);
}

TEST(PauseWithEvents, SleepsOnAThreadWithoutAnEventLoop) {
  qint64 elapsed = 0;
  std::thread plain([&] {
    QElapsedTimer clock;
    clock.start();
    PauseWithEvents(15);
    elapsed = clock.elapsed();
  });
  plain.join();
  EXPECT_GE(elapsed, 15);
}

TEST(QtEventProcessing, TheCoreHookDispatchesTheCallingThreadsEvents) {
  InstallQtEventProcessing();
  bool dispatched = false;
  Post([&] { dispatched = true; });
  ProcessPendingEvents();
  EXPECT_TRUE(dispatched);

  // A thread without an event loop: nothing to process, nothing breaks.
  std::thread plain([] { ProcessPendingEvents(); });
  plain.join();
  // This removes the installed hook so that later tests don't run with Qt event processing.
  InstallProcessEventsHook(nullptr);
}

}  // namespace

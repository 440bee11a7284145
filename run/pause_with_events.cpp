#include "run/pause_with_events.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds per unit: 0 milliseconds, 1 seconds, 2 minutes, 3 hours. Other
// codes count as milliseconds.
std::int64_t MillisecondsPerUnit(std::int32_t unit) {
  switch (unit) {
    case 1:
      return 1000;
    case 2:
      return 60 * 1000;
    case 3:
      return 60 * 60 * 1000;
    default:
      return 1;
  }
}

bool ThreadHasEventLoop() {
  return QCoreApplication::instance() != nullptr && QAbstractEventDispatcher::instance(QThread::currentThread());
}

// Runs the thread's events until `milliseconds` have passed. False when the
// event loop was told to quit (the application is ending) before that.
bool DispatchEventsFor(int milliseconds) {
  QEventLoop loop;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setSingleShot(true);
  bool due = false;
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    due = true;
    loop.quit();
  });
  timer.start(milliseconds);
  loop.exec();
  return due;
}

// For one scope, has the kernel wake the calling thread at its timers' due
// time. Linux lets a timer of an ordinary thread fire up to 50 us late by
// default, to batch wake-ups; after every 5 ms pause of a run that adds up.
class PreciseWakeups {
 public:
  PreciseWakeups() {
#if defined(__linux__)
    previousSlackNs_ = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    // 0 would mean "the default" again; 1 ns is the least there is.
    if (previousSlackNs_ > 1) prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
#endif
  }
  ~PreciseWakeups() {
#if defined(__linux__)
    if (previousSlackNs_ > 1) prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(previousSlackNs_), 0, 0, 0);
#endif
  }
  PreciseWakeups(const PreciseWakeups&) = delete;
  PreciseWakeups& operator=(const PreciseWakeups&) = delete;

 private:
  long previousSlackNs_ = 0;
};

// The clock counts nanoseconds in 64 bits; longer pauses (the longest asks for
// about 245,000 years) are cut to two centuries, which no program outlives.
constexpr std::int64_t kLongestPauseMs = std::int64_t{200} * 365 * 24 * 60 * 60 * 1000;

}  // namespace

bool PauseWithEvents(std::int32_t interval, std::int32_t unit) {
  const std::int64_t total = std::int64_t{interval} * MillisecondsPerUnit(unit);
  if (total <= 0) return true;
  const Clock::time_point due = Clock::now() + std::chrono::milliseconds(std::min(total, kLongestPauseMs));
  const PreciseWakeups precise;

  if (!ThreadHasEventLoop()) {
    std::this_thread::sleep_until(due);
    return true;
  }
  // A timer may fire a little early and holds at most INT_MAX milliseconds:
  // wait again for whatever is left, rounded up, until the due time is reached.
  for (Clock::time_point now = Clock::now(); now < due; now = Clock::now()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
    if (!DispatchEventsFor(static_cast<int>(std::min<std::int64_t>(left, INT_MAX)))) break;
  }
  return true;
}

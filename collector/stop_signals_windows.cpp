#include <windows.h>

#include <QMetaObject>
#include <atomic>
#include <thread>

#include "collector/stop_signals.h"

namespace {

// The one instance's watcher; the handler runs on a thread of its own that
// the system starts for each event.
std::atomic<QObject*> watcher{nullptr};
std::atomic<StopSignals*> instance{nullptr};

BOOL WINAPI OnConsoleEvent(DWORD event) {
  QObject* target = watcher.load();
  StopSignals* stopSignals = instance.load();
  if (target == nullptr || stopSignals == nullptr) return FALSE;
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      QMetaObject::invokeMethod(
          target, [stopSignals] { stopSignals->Deliver(); }, Qt::QueuedConnection);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // The system ends the process once the handler returns: the second
      // signal's action (ending at once, no file half written) is taken
      // first, on the event loop's thread, and the handler waits for it.
      QMetaObject::invokeMethod(
          target, [stopSignals] { stopSignals->Deliver(); }, Qt::QueuedConnection);
      QMetaObject::invokeMethod(
          target, [stopSignals] { stopSignals->Deliver(); }, Qt::QueuedConnection);
      std::this_thread::sleep_for(std::chrono::seconds(4));
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

StopSignals::StopSignals(std::function<void()> first, std::function<void()> second)
    : first_(std::move(first)), second_(std::move(second)), watcher_(std::make_unique<QObject>()) {
  watcher.store(watcher_.get());
  instance.store(this);
  SetConsoleCtrlHandler(&OnConsoleEvent, TRUE);
}

StopSignals::~StopSignals() {
  SetConsoleCtrlHandler(&OnConsoleEvent, FALSE);
  instance.store(nullptr);
  watcher.store(nullptr);
}

// The stop signals of a program without a window: SIGINT and SIGTERM on
// Debian; Ctrl+C, Ctrl+Break and closing the console window on Windows. The
// handler only hands the signal to the thread of the Qt event loop, which
// acts on it, where any code may run: on Debian it writes a byte to a pipe
// (write(2) is async-signal-safe), on Windows it queues a call.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

class StopSignals {
 public:
  // Installs the handlers; `first` runs for the first signal, `second` for
  // every later one. Both run on the calling thread, inside its event loop.
  // One instance per process.
  StopSignals(std::function<void()> first, std::function<void()> second);
  // Puts the default handlers back.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // True once a signal has reached the event loop.
  bool Received() const { return received_ > 0; }

  // One signal, handed over by the system's handler: on the event loop's thread only.
  void Deliver();

 private:
  std::function<void()> first_;
  std::function<void()> second_;
  int received_ = 0;
  std::unique_ptr<QObject> watcher_;  // lives on the event loop's thread
};

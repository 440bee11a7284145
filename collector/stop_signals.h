// SIGINT and SIGTERM for a program without a window. The handler only writes
// the signal's number to a pipe (write(2) is async-signal-safe); the thread of
// the Qt event loop reads the pipe and acts there, where any code may run.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

class StopSignals {
 public:
  // Installs the handlers; `first` runs for the first signal, `second` for
  // every later one. Both run on the calling thread, inside its event loop.
  // One instance per process.
  StopSignals(std::function<void()> first, std::function<void()> second);
  // Puts the default handlers back and closes the pipe.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // True once a signal has been read from the pipe.
  bool Received() const { return received_ > 0; }

 private:
  void ReadPipe();

  std::function<void()> first_;
  std::function<void()> second_;
  int received_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
};

/*
 * Uses a pipe to hand signals over to the event loop. OnSignal writes the signal number as one
 * byte to the write end, and a QSocketNotifier on the read end wakes the loop, which calls Deliver
 * once for each byte read. The constructor creates the pipe before it installs the handlers, and
 * the destructor restores the defaults before it closes the pipe.
 */
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <stdexcept>

#include "collector/stop_signals.h"

namespace {

constexpr int kHandledSignals[] = {SIGINT, SIGTERM};

// [0] read by the event loop, [1] written by the handler.
int signalPipe[2] = {-1, -1};

void OnSignal(int signalNumber) {
  // errno is saved and restored because write may change it under the code the signal interrupted.
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(signalNumber);
  // A full pipe already holds more signals than anyone acts on.
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

void SetHandler(void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // SA_RESTART makes system calls the signal interrupts restart rather than fail with EINTR.
  action.sa_flags = SA_RESTART;
  for (int signalNumber : kHandledSignals) sigaction(signalNumber, &action, nullptr);
}

}  // namespace

StopSignals::StopSignals(std::function<void()> first, std::function<void()> second)
    : first_(std::move(first)), second_(std::move(second)) {
  // O_NONBLOCK keeps the handler from blocking on a full pipe, and lets the read loop end on an
  // empty pipe instead of waiting.
  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe2 failed");
  auto notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [this] {
    unsigned char bytes[16];
    ssize_t count = 0;
    while ((count = read(signalPipe[0], bytes, sizeof bytes)) > 0) {
      // One Deliver for each byte, so two signals read in the same pass still count as two.
      for (ssize_t i = 0; i < count; ++i) Deliver();
    }
  });
  watcher_ = std::move(notifier);
  SetHandler(&OnSignal);
}

StopSignals::~StopSignals() {
  SetHandler(SIG_DFL);
  watcher_.reset();
  close(signalPipe[0]);
  close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

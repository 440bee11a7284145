/*
 * Delivers SIGINT for an interrupt and SIGTERM otherwise, through kill.
 */
#include <signal.h>

#include "tests/support/stop_signal.h"

bool SendStopSignal(std::int64_t pid, StopSignal signal) {
  return kill(static_cast<pid_t>(pid), signal == StopSignal::interrupt ? SIGINT : SIGTERM) == 0;
}

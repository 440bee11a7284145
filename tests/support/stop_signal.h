// What a user does to stop a program from its terminal, done to a child
// process: SIGINT (Ctrl+C) and SIGTERM on Debian; on Windows Ctrl+C and
// Ctrl+Break, sent through the console the child runs in
// (stop_signal_posix.cpp, stop_signal_windows.cpp).
#pragma once

#include <cstdint>

enum class StopSignal {
  interrupt,  // SIGINT, Ctrl+C
  terminate,  // SIGTERM, Ctrl+Break
};

// Sends `signal` to the process `pid`; false when it could not be sent.
bool SendStopSignal(std::int64_t pid, StopSignal signal);

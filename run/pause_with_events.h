// Waiting without blocking the calling thread's events.
#pragma once

#include <cstdint>

// Sleeps for `interval` units (0 ms, 1 s, 2 min, 3 h) while dispatching the
// calling thread's events; never returns before the due time (unless the
// application is quitting), never spins, may be nested. 0 returns at once.
// Always true.
bool PauseWithEvents(std::int32_t interval, std::int32_t unit = 0);

/*
 * Sums the process's kernel and user times, each a FILETIME joined from two 32-bit halves and
 * divided by ten to give microseconds.
 */
#include <windows.h>

#include "tests/support/process_cpu_time.h"

namespace {

// A FILETIME counts 100-nanosecond units.
std::chrono::microseconds Microseconds(const FILETIME& time) {
  // High 1 and low 0 give 2^32 units, which is 429496729 microseconds after the division.
  const ULONGLONG units = (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime;
  return std::chrono::microseconds(units / 10);
}

}  // namespace

std::chrono::microseconds ProcessCpuTime() {
  FILETIME created{}, exited{}, kernel{}, user{};
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  return Microseconds(kernel) + Microseconds(user);
}

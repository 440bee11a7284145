/*
 * Reads this process's CPU clock and adds its seconds to its nanoseconds truncated to
 * microseconds.
 */
#include <time.h>

#include "tests/support/process_cpu_time.h"

std::chrono::microseconds ProcessCpuTime() {
  timespec used{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  return std::chrono::seconds(used.tv_sec) +
         std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::nanoseconds(used.tv_nsec));
}

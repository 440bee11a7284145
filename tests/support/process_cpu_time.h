// The processor time this process has used so far, on all its threads:
// CLOCK_PROCESS_CPUTIME_ID on Debian (process_cpu_time_posix.cpp), the
// process's kernel and user times on Windows (process_cpu_time_windows.cpp),
// where std::clock counts wall time instead.
#pragma once

#include <chrono>

std::chrono::microseconds ProcessCpuTime();

// Fetch options with a time limit (and an abort), the rest at their defaults.
#pragma once

#include "network/page_fetcher.h"

inline FetchOptions WithTimeLimit(int timeLimitMs, const FetchAbort* abort = nullptr) {
  FetchOptions options;
  options.timeLimitMs = timeLimitMs;
  options.abort = abort;
  return options;
}

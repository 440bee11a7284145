// Shortens the deadline of every fetch for one scope, so a test of a page that
// never ends takes seconds instead of a minute.
#pragma once

#include <chrono>

#include "network/page_fetcher.h"

class ShortFetchDeadline {
 public:
  explicit ShortFetchDeadline(std::chrono::milliseconds deadline) { SetFetchDeadline(deadline); }
  ~ShortFetchDeadline() { SetFetchDeadline(kFetchDeadline); }
  ShortFetchDeadline(const ShortFetchDeadline&) = delete;
  ShortFetchDeadline& operator=(const ShortFetchDeadline&) = delete;
};

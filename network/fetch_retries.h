// Fetching a page again when the failure may pass by itself: a broken or
// refused connection, a time-out, or a status that asks to come back later.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "network/page_fetcher.h"

// Spends one wait between tries; false when the abort ended it early. `abort`
// may be null.
using RetryWait = std::function<bool(std::chrono::milliseconds duration, const FetchAbort* abort)>;

// Waits `duration`, cut short by `abort` (may be null).
bool WaitUnlessAborted(std::chrono::milliseconds duration, const FetchAbort* abort);

struct RetryPolicy {
  // The wait before each retry, in order; their count is the number of retries.
  std::vector<std::chrono::milliseconds> waits{std::chrono::seconds(1), std::chrono::seconds(4)};
  // A Retry-After longer than this is not waited for: the failure stands.
  std::chrono::seconds longestRetryAfter{60};
  RetryWait wait = WaitUnlessAborted;
};

// True for the statuses that ask to try again later: 408, 429, 500, 502, 503, 504.
bool IsTransientStatus(int status);

// FetchOnce, tried again after a transient failure (IsTransient, or a
// transient status) as `policy` says. Each try has the whole deadline. The
// wait before a retry is the policy's, or the response's Retry-After when that
// is longer; a Retry-After beyond policy.longestRetryAfter ends the retries
// with that response. An abort, during a try or a wait, ends the fetch at once
// as kAborted. The result is the last try's, with `tries` counting them.
FetchResult FetchWithRetries(std::string& address, const FetchOptions& options = {}, const RetryPolicy& policy = {});

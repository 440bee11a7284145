/*
 * Repeats FetchOnce while the outcome is transient and the policy has waits left. Between tries it
 * sleeps through the policy's replaceable wait function, which an abort can cut short.
 */
#include "network/fetch_retries.h"

#include <algorithm>
#include <thread>

bool WaitUnlessAborted(std::chrono::milliseconds duration, const FetchAbort* abort) {
  if (abort) return abort->WaitFor(duration);
  std::this_thread::sleep_for(duration);
  return true;
}

bool IsTransientStatus(int status) {
  switch (status) {
    case 408:
    case 429:
    case 500:
    case 502:
    case 503:
    case 504:
      return true;
    default:
      return false;
  }
}

namespace {

// A response that arrived is judged by its status, a failure by its error kind; for example, a 503
// retries, but a 404 or a DNS failure does not.
bool DeservesRetry(const FetchResult& result) {
  return result.error == FetchError::kNone ? IsTransientStatus(result.status) : IsTransient(result.error);
}

FetchResult Aborted(int tries) {
  FetchResult result;
  result.error = FetchError::kAborted;
  result.errorMessage = "Aborted";
  result.tries = tries;
  return result;
}

}  // namespace

FetchResult FetchWithRetries(std::string& address, const FetchOptions& options, const RetryPolicy& policy) {
  for (int tries = 1;; ++tries) {
    FetchResult result = FetchOnce(address, options);
    result.tries = tries;
    // With the default two waits, try 1 is followed by a 1 s wait and try 2 by a 4 s wait, and try
    // 3's result is returned whatever it is.
    const std::size_t retry = static_cast<std::size_t>(tries - 1);
    if (!DeservesRetry(result) || retry >= policy.waits.size()) return result;
    const std::chrono::seconds retryAfter = result.retryAfter.value_or(std::chrono::seconds(0));
    // The over-long Retry-After is returned at once with the limit recorded, so the caller can
    // tell why the failure stood.
    if (retryAfter > policy.longestRetryAfter) {
      result.retryAfterLimit = policy.longestRetryAfter;
      return result;
    }
    // For example, waits[0] of 1 s with a Retry-After of 5 s gives a 5 s wait.
    const auto wait = std::max<std::chrono::milliseconds>(policy.waits[retry], retryAfter);
    if (!policy.wait(wait, options.abort) || (options.abort && options.abort->IsAborted())) return Aborted(tries);
  }
}

// Reading a host's robots.txt through the page fetcher, and what its answer
// means when no rules arrive.
#pragma once

#include <string>
#include <string_view>

#include "network/fetch_retries.h"
#include "network/page_fetcher.h"
#include "network/robots_rules.h"

// The robots.txt address of the host that serves `pageAddress`
// ("http://host:port/robots.txt"); "" when the address names no host.
std::string RobotsAddress(std::string_view pageAddress);

struct RobotsFile {
  enum class Outcome {
    kRead,         // a 2xx response: its rules hold
    kUnavailable,  // a 3xx or 4xx final status, or too many redirects: every address is allowed
    kUnreachable,  // a 5xx or other status, or no response at all: every address is disallowed
    kAborted,      // the fetch was aborted: every address is disallowed
  };
  Outcome outcome = Outcome::kUnreachable;
  RobotsRules rules = RobotsRules::DisallowAll();
  FetchResult fetch;  // how the fetch went (status, error, tries), without its body
};

// What a fetch of robots.txt means for a crawler with `userAgent`.
RobotsFile RobotsFileFrom(FetchResult fetch, std::string_view userAgent);

// Fetches the robots.txt of the host that serves `pageAddress`, with retries,
// under `options` (its user agent chooses the rules), and reads it.
RobotsFile FetchRobotsFile(std::string_view pageAddress, const FetchOptions& options = {},
                           const RetryPolicy& policy = {});

/*
 * Finds and reads a site's robots.txt for a page address. It turns the fetch outcome into rules:
 * read, unavailable (allow everything), aborted, or left at the default outcome.
 */
#include "network/robots_file.h"

#include <optional>

#include "address/web_address.h"

// The page's path, query and fragment are dropped; an address ParseWebAddress rejects gives "",
// which FetchRobotsFile reports as malformed.
std::string RobotsAddress(std::string_view pageAddress) {
  const std::optional<WebAddress> page = ParseWebAddress(pageAddress);
  if (!page) return {};
  return page->scheme + "://" + page->Authority() + "/robots.txt";
}

RobotsFile RobotsFileFrom(FetchResult fetch, std::string_view userAgent) {
  RobotsFile file;
  if (fetch.error == FetchError::kAborted) {
    file.outcome = RobotsFile::Outcome::kAborted;
  } else if (fetch.error == FetchError::kTooManyRedirects || (fetch.status >= 300 && fetch.status < 500)) {
    file.outcome = RobotsFile::Outcome::kUnavailable;
    file.rules = RobotsRules::AllowAll();
  } else if (fetch.Succeeded()) {
    file.outcome = RobotsFile::Outcome::kRead;
    file.rules = RobotsRules::Parse(fetch.body, userAgent);
  }
  // Only the parsed rules carry the file's text on.
  fetch.body.clear();
  file.fetch = std::move(fetch);
  return file;
}

RobotsFile FetchRobotsFile(std::string_view pageAddress, const FetchOptions& options, const RetryPolicy& policy) {
  // Rules are matched against the agent the fetch sends.
  const std::string_view agent =
      options.userAgent.empty() ? std::string_view(kDefaultUserAgent) : std::string_view(options.userAgent);
  std::string address = RobotsAddress(pageAddress);
  if (address.empty()) {
    FetchResult malformed;
    malformed.error = FetchError::kOther;
    malformed.errorMessage = "Malformed address";
    return RobotsFileFrom(std::move(malformed), agent);
  }
  return RobotsFileFrom(FetchWithRetries(address, options, policy), agent);
}

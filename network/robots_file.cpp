#include "network/robots_file.h"

std::string RobotsAddress(std::string_view pageAddress) {
  std::string_view scheme = "http";
  std::string_view rest = pageAddress;
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
  } else if (const std::size_t separator = rest.find("://"); separator != std::string_view::npos) {
    scheme = rest.substr(0, separator);
    rest.remove_prefix(separator + 3);
  }
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.empty() || scheme.empty()) return {};
  return std::string(scheme) + "://" + std::string(authority) + "/robots.txt";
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
  fetch.body.clear();
  file.fetch = std::move(fetch);
  return file;
}

RobotsFile FetchRobotsFile(std::string_view pageAddress, const FetchOptions& options, const RetryPolicy& policy) {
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

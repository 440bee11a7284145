/*
 * Caches one RobotsFile per robots.txt address, fetched the first time an address of that host is
 * asked about, and answers every question from it. A gate that does not obey never fetches
 * anything.
 */
#include "run/robots_gate.h"

#include <utility>

#include "network/robots_file.h"
#include "run/failure_reason.h"

RobotsGate::RobotsGate(bool obey, FetchOptions options, RetryPolicy policy)
    : obey_(obey), options_(std::move(options)), policy_(std::move(policy)) {}

bool RobotsGate::Allows(const std::string& address) { return !obey_ || FileFor(address).rules.Allows(address); }

std::optional<ArticleFailure> RobotsGate::UnreadReason(const std::string& address) {
  if (!obey_) return std::nullopt;
  const RobotsFile& file = FileFor(address);
  // Only an unreachable or aborted fetch counts as unread. A file that was read yields none,
  // whatever its rules say.
  if (file.outcome != RobotsFile::Outcome::kUnreachable && file.outcome != RobotsFile::Outcome::kAborted) {
    return std::nullopt;
  }
  return FetchFailure(file.fetch);
}

std::chrono::milliseconds RobotsGate::CrawlDelay(const std::string& address) {
  if (!obey_) return std::chrono::milliseconds(0);
  return FileFor(address).rules.CrawlDelay().value_or(std::chrono::milliseconds(0));
}

const RobotsFile& RobotsGate::FileFor(const std::string& address) {
  const std::string robotsAddress = RobotsAddress(address);
  auto known = hosts_.find(robotsAddress);
  // A failed fetch is cached too, so each host is asked once per gate. The returned reference
  // stays valid as later hosts are added, because inserting into a std::map moves no elements.
  if (known == hosts_.end()) known = hosts_.emplace(robotsAddress, FetchRobotsFile(address, options_, policy_)).first;
  return known->second;
}

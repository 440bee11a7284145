#include "run/robots_gate.h"

#include <utility>

#include "network/robots_file.h"

RobotsGate::RobotsGate(bool obey, FetchOptions options, RetryPolicy policy)
    : obey_(obey), options_(std::move(options)), policy_(std::move(policy)) {}

bool RobotsGate::Allows(const std::string& address) { return !obey_ || RulesFor(address).Allows(address); }

std::chrono::milliseconds RobotsGate::CrawlDelay(const std::string& address) {
  if (!obey_) return std::chrono::milliseconds(0);
  return RulesFor(address).CrawlDelay().value_or(std::chrono::milliseconds(0));
}

const RobotsRules& RobotsGate::RulesFor(const std::string& address) {
  const std::string robotsAddress = RobotsAddress(address);
  auto known = hosts_.find(robotsAddress);
  if (known == hosts_.end()) {
    known = hosts_.emplace(robotsAddress, FetchRobotsFile(address, options_, policy_).rules).first;
  }
  return known->second;
}

// What the hosts' robots.txt files let a run fetch, when the run obeys them:
// each host's robots.txt is read once, through the run's fetcher and user
// agent, the first time an address of that host comes up.
#pragma once

#include <chrono>
#include <map>
#include <string>

#include "network/fetch_retries.h"
#include "network/page_fetcher.h"
#include "network/robots_rules.h"

class RobotsGate {
 public:
  // A gate that does not obey lets every address through and asks for no pause.
  RobotsGate(bool obey, FetchOptions options, RetryPolicy policy);

  // Whether the run may fetch `address`.
  bool Allows(const std::string& address);
  // The pause the robots.txt of `address`'s host asks for between requests;
  // zero when it names none or the gate does not obey.
  std::chrono::milliseconds CrawlDelay(const std::string& address);

 private:
  // The rules of `address`'s host, read now if they were not yet.
  const RobotsRules& RulesFor(const std::string& address);

  bool obey_;
  FetchOptions options_;
  RetryPolicy policy_;
  std::map<std::string, RobotsRules> hosts_;  // by robots.txt address
};

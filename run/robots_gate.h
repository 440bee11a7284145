// What the hosts' robots.txt files let a run fetch, when the run obeys them:
// each host's robots.txt is read once, through the run's fetcher and user
// agent, the first time an address of that host comes up.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "network/fetch_retries.h"
#include "network/page_fetcher.h"
#include "network/robots_file.h"
#include "network/robots_rules.h"
#include "run/article_failure.h"

class RobotsGate {
 public:
  // A gate that does not obey lets every address through and asks for no pause.
  RobotsGate(bool obey, FetchOptions options, RetryPolicy policy);

  // Whether the run may fetch `address`.
  bool Allows(const std::string& address);
  // Why the robots.txt of `address`'s host could not be read (no answer, or a
  // 5xx), which disallows every address of the host; none when it was read.
  std::optional<ArticleFailure> UnreadReason(const std::string& address);
  // The pause the robots.txt of `address`'s host asks for between requests;
  // zero when it names none or the gate does not obey.
  std::chrono::milliseconds CrawlDelay(const std::string& address);

 private:
  // The robots.txt of `address`'s host, read now if it was not yet.
  const RobotsFile& FileFor(const std::string& address);

  bool obey_;
  FetchOptions options_;
  RetryPolicy policy_;
  std::map<std::string, RobotsFile> hosts_;  // by robots.txt address
};

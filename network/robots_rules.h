// The rules a site's robots.txt sets for one crawler: which addresses it may
// fetch and how long it should pause between requests. Pure functions over
// texts; no I/O.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How much of a robots.txt is read; lines beyond it count for nothing.
inline constexpr std::size_t kMaxRobotsBytes = std::size_t{512} * 1024;

// The name a crawler goes by in robots.txt: the leading letters, underscores
// and hyphens of its user agent ("Mozilla" for "Mozilla/5.0 (...)").
std::string RobotsProductToken(std::string_view userAgent);

class RobotsRules {
 public:
  // Every address may be fetched.
  static RobotsRules AllowAll();
  // No address may be fetched but /robots.txt itself.
  static RobotsRules DisallowAll();
  // The rules of `text`, a robots.txt, for the crawler whose user agent is
  // `userAgent`: those of every group that names its product token (in any
  // letter case), or else those of the groups for "*", or else none.
  static RobotsRules Parse(std::string_view text, std::string_view userAgent);

  // Whether `address` ("scheme://host/path?query" or "/path?query") may be
  // fetched: the longest Allow or Disallow pattern that matches its path and
  // query decides, Allow on a tie; no match allows. A pattern's "*" stands for
  // any bytes and a final "$" for the end; percent-encodings are compared in
  // one normal form on both sides.
  bool Allows(std::string_view address) const;

  // The pause the file asks for between requests, when the chosen groups name
  // one (the longest, when several do).
  std::optional<std::chrono::milliseconds> CrawlDelay() const { return crawlDelay_; }

 private:
  struct Rule {
    bool allow;
    std::string pattern;  // in normal form
  };
  std::vector<Rule> rules_;
  std::optional<std::chrono::milliseconds> crawlDelay_;
};

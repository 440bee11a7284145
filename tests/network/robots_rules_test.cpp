// robots.txt rules, from the examples of the robots.txt standard and the cases
// around them: which group a crawler follows, the longest match, wildcards,
// percent-encodings, Crawl-delay.
#include "network/robots_rules.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;

struct Case {
  const char* agent;
  const char* address;
  bool allowed;
};

void ExpectVerdicts(std::string_view robots, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(RobotsRules::Parse(robots, c.agent).Allows(c.address), c.allowed) << c.agent << " " << c.address;
  }
}

// The groups for foobot, barbot with bazbot, and quxbot sit beside the group for "*". A crawler
// whose product token names none of them, such as otherbot, foobotx or the Mozilla agent, falls
// back to the "*" group.
TEST(RobotsRulesTest, EachCrawlerFollowsItsGroupOrElseTheGroupForAnyone) {
  // quxbot's group ends without rules. The "EOF" line after it gives quxbot no rule, since quxbot
  // is allowed every path below.
  const std::string robots =
      "User-Agent: *\n"
      "Disallow: *.gif$\n"
      "Disallow: /example/\n"
      "Allow: /publications/\n"
      "\n"
      "User-Agent: foobot\n"
      "Disallow:/\n"
      "Allow:/example/page.html\n"
      "Allow:/example/allowed.gif\n"
      "\n"
      "User-Agent: barbot\n"
      "User-Agent: bazbot\n"
      "Disallow: /example/page.html\n"
      "\n"
      "User-Agent: quxbot\n"
      "\n"
      "EOF\n";
  // foobot on "/example/page.html": Disallow "/" matches 1 byte and Allow "/example/page.html"
  // matches 18, so the allow wins. otherbot on "/publications/cover.gif": Allow "/publications/"
  // (14) outweighs Disallow "*.gif$" (6). "?size=2" puts text after ".gif", so the "$" rule
  // misses. Full addresses are judged by their path. "/robots.txt" stays allowed even under
  // "Disallow:/".
  ExpectVerdicts(robots, {
                             {"foobot", "/example/page.html", true},
                             {"foobot", "/example/allowed.gif", true},
                             {"foobot", "/example/other.html", false},
                             {"foobot", "http://example.com/", false},
                             {"foobot", "http://example.com/robots.txt", true},
                             // The product token of a full user agent, in any letter case.
                             {"FooBot/2.1 (+https://example.com/bot)", "/example/other.html", false},
                             {"foobotx", "/example/other.html", false},
                             {"barbot", "/example/page.html", false},
                             {"bazbot", "/example/page.html", false},
                             {"barbot", "/example/other.html", true},
                             {"barbot", "/image.gif", true},
                             // A group with no rules allows everything.
                             {"quxbot", "/example/page.html", true},
                             {"quxbot", "/image.gif", true},
                             {"otherbot", "/image.gif", false},
                             {"otherbot", "/image.gif?size=2", true},
                             {"otherbot", "/example/page.html", false},
                             {"otherbot", "/publications/", true},
                             {"otherbot", "/publications/cover.gif", true},
                             {"otherbot", "/index.html", true},
                             {"Mozilla/5.0 (Windows NT 10.0; Win64; x64)", "/example/x", false},
                         });
}

TEST(RobotsRulesTest, GroupsForTheSameCrawlerCombine) {
  const std::string robots =
      "user-agent: ExampleBot\n"
      "disallow: /foo\n"
      "disallow: /bar\n"
      "\n"
      "user-agent: ExampleBot\n"
      "disallow: /baz\n"
      "\n"
      "user-agent: *\n"
      "disallow: /something\n"
      "\n"
      "user-agent: foobot\n"
      "disallow:\n";
  // ExampleBot is allowed "/something" because its two named groups replace the "*" group rather
  // than adding to it.
  ExpectVerdicts(robots, {
                             {"ExampleBot", "/foo", false},
                             {"examplebot", "/bar/x", false},
                             {"ExampleBot", "/baz", false},
                             {"ExampleBot", "/qux", true},
                             // A crawler named in a group leaves the group for anyone aside.
                             {"ExampleBot", "/something", true},
                             {"foobot", "/something", true},
                             {"otherbot", "/something", false},
                             {"otherbot", "/foo", true},
                         });
  // An empty robots text yields no groups, so every path is allowed.
  ExpectVerdicts("", {{"anybot", "/anything", true}});
  // Rules before any user-agent line belong to no group.
  ExpectVerdicts("Disallow: /\nuser-agent: otherbot\ndisallow: /\n", {{"anybot", "/a", true}});
}

TEST(RobotsRulesTest, TheLongestMatchDecidesAndAllowWinsATie) {
  ExpectVerdicts(
      "User-Agent: foobot\n"
      "Allow: /example/page/\n"
      "Disallow: /example/page/disallowed.gif\n",
      {
          {"foobot", "/example/page/", true},
          {"foobot", "/example/page/disallowed.gif", false},
          {"foobot", "/example/page/other.gif", true},
          {"foobot", "/example/", true},
      });
  // Both rules match 5 bytes, so the tie goes to Allow.
  ExpectVerdicts("User-agent: *\nDisallow: /page\nAllow: /page\n", {{"bot", "/page", true}});
  // "/p*" counts 3 bytes against the 5 of "/page", so the longer Disallow decides.
  ExpectVerdicts("User-agent: *\nDisallow: /page\nAllow: /p*\n", {{"bot", "/page", false}});
}

TEST(RobotsRulesTest, WildcardsCommentsAndTheEndAnchor) {
  const std::string robots =
      "# comment at the start\n"
      "User-agent: * # after the agent\n"
      "Disallow: / # in a rule line\n"
      "Allow: /this/path/exactly$\n"
      "Allow: /this/*/exactly\n"
      "Allow: /*.html$\n"
      "Allow: /a*b*c\n";
  ExpectVerdicts(robots, {
                             {"bot", "/this/path/exactly", true},
                             {"bot", "/this/a/b/exactly", true},
                             {"bot", "/this/path/other", false},
                             {"bot", "/that/path/exactly", false},
                             {"bot", "/news/1.html", true},
                             {"bot", "/news/1.html?print=1", false},
                             {"bot", "/news/1.htm", false},
                             {"bot", "/axxbyyc", true},
                             {"bot", "/axxcyyb", false},
                             {"bot", "/news/1.html#part", true},
                         });
  // The query is part of the matched text, so "/fish?x=1" runs past the "$" anchor and is allowed.
  ExpectVerdicts("User-agent: *\nDisallow: /fish$\n", {
                                                          {"bot", "/fish", false},
                                                          {"bot", "/fish.html", true},
                                                          {"bot", "/fish?x=1", true},
                                                      });
}

TEST(RobotsRulesTest, PercentEncodingsCompareInOneForm) {
  const std::string robots =
      "User-agent: *\n"
      "Disallow: /foo/bar?baz=quz\n"
      "Disallow: /foo/bar/\xE3\x83\x84\n"
      "Disallow: /foo/bar/%62%61%7A\n"
      "Disallow: /a%2Fb\n";
  // Rule and address are brought to one form before comparing. Upper- and lower-case hex digits
  // agree, and an escape matches the raw byte it encodes. "%2F" stays an escape and never becomes
  // a path separator.
  ExpectVerdicts(robots, {
                             {"bot", "/foo/bar?baz=quz", false},
                             {"bot", "/foo/bar?baz=other", true},
                             {"bot", "/foo/bar/%E3%83%84", false},
                             {"bot", "/foo/bar/%e3%83%84", false},
                             {"bot", "/foo/bar/\xE3\x83\x84", false},
                             {"bot", "/foo/bar/baz", false},
                             {"bot", "/foo/bar/%62az", false},
                             // An encoded "/" is not a "/".
                             {"bot", "/a%2fb", false},
                             {"bot", "/a/b", true},
                         });
}

TEST(RobotsRulesTest, CrawlDelayOfTheChosenGroups) {
  const std::string robots =
      "User-agent: *\n"
      "Crawl-delay: 2.5\n"
      "User-agent: slowbot\n"
      "Crawl-delay: 10\n"
      "User-agent: slowbot\n"
      "Crawl-delay: 3\n"
      "User-agent: oddbot\n"
      "Crawl-delay: soon\n"
      "Disallow: /x\n";
  // Each case pairs a crawler with the delay its chosen groups give, or no delay.
  const struct {
    const char* agent;
    std::optional<std::chrono::milliseconds> delay;
  } cases[] = {{"otherbot", 2500ms}, {"slowbot", 10s}, {"oddbot", std::nullopt}};
  // otherbot takes the 2.5 seconds of "*", which is 2500 ms. slowbot's two groups combine and the
  // first delay, 10, is the one kept. oddbot's unreadable "soon" gives no delay at all, not the
  // 2.5 of "*".
  for (const auto& c : cases) EXPECT_EQ(RobotsRules::Parse(robots, c.agent).CrawlDelay(), c.delay) << c.agent;
  // AllowAll carries no Crawl-delay.
  EXPECT_EQ(RobotsRules::AllowAll().CrawlDelay(), std::nullopt);
}

TEST(RobotsRulesTest, ReadsLineEndsLetterCaseAndAByteOrderMark) {
  // The text opens with a byte order mark and mixes CRLF with a lone CR. It has upper-case keys,
  // and "Disallow : /old" puts a blank before its colon. Every one of these lines is still read as
  // a rule.
  ExpectVerdicts("\xEF\xBB\xBFUSER-AGENT: *\r\nDISALLOW: /private\r\nallow:/private/open\rDisallow : /old\r\n",
                 {
                     {"bot", "/private/x", false},
                     {"bot", "/private/open/x", true},
                     {"bot", "/old/x", false},
                     {"bot", "/public", true},
                 });
}

TEST(RobotsRulesTest, OnlyTheFirstHalfMegabyteIsRead) {
  std::string robots = "User-agent: *\nDisallow: /early\n";
  // This comment line alone is longer than kMaxRobotsBytes, so "Disallow: /late" lies past the
  // limit and is never parsed.
  robots += "# " + std::string(kMaxRobotsBytes, 'x') + "\n";
  robots += "Disallow: /late\n";
  ExpectVerdicts(robots, {{"bot", "/early", false}, {"bot", "/late", true}});
}

TEST(RobotsRulesTest, AllowAllAndDisallowAll) {
  EXPECT_TRUE(RobotsRules::AllowAll().Allows("http://example.com/any/page"));
  EXPECT_FALSE(RobotsRules::DisallowAll().Allows("http://example.com/any/page"));
  // An address with no path is judged as "/", which DisallowAll refuses.
  EXPECT_FALSE(RobotsRules::DisallowAll().Allows("http://example.com"));
  // robots.txt itself stays allowed even under DisallowAll.
  EXPECT_TRUE(RobotsRules::DisallowAll().Allows("http://example.com/robots.txt"));
}

TEST(RobotsProductTokenTest, TakesTheLeadingNameOfAUserAgent) {
  // The token is the leading run of letters, "-" and "_". "Gleaner-Bot_2/1.0" stops at the digit
  // 2, blanks around it are trimmed, and "*" gives an empty token.
  EXPECT_EQ(RobotsProductToken("Mozilla/5.0 (Windows NT 10.0)"), "Mozilla");
  EXPECT_EQ(RobotsProductToken("Gleaner-Bot_2/1.0"), "Gleaner-Bot_");
  EXPECT_EQ(RobotsProductToken(" foobot "), "foobot");
  EXPECT_EQ(RobotsProductToken("*"), "");
}

}  // namespace

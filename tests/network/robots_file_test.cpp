// Reading a host's robots.txt on a loopback server: what each answer means for
// the addresses of the site.
#include "network/robots_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/fetch_options.h"
#include "tests/support/loopback_server.h"
#include "tests/support/raw_socket_server.h"
#include "tests/support/short_fetch_deadline.h"

namespace {

using namespace std::chrono_literals;
using Outcome = RobotsFile::Outcome;

constexpr int kIdleLimitMs = 300;
constexpr char kRules[] = "User-agent: *\nDisallow: /private/\nCrawl-delay: 2\n\nUser-agent: foobot\nDisallow: /\n";

// Retries without their waits: the outcome is what matters here.
RetryPolicy WithoutWaits() {
  RetryPolicy policy;
  policy.wait = [](std::chrono::milliseconds, const FetchAbort*) { return true; };
  return policy;
}

TEST(RobotsFileTest, EachAnswerAllowsOrDisallowsAsTheStandardSays) {
  const ShortFetchDeadline deadline(1s);
  LoopbackServer server;
  auto& routes = server.Routes();
  int flakyRequests = 0;
  routes.Get("/ok/robots.txt",
             [](const httplib::Request&, httplib::Response& response) { response.set_content(kRules, "text/plain"); });
  routes.Get("/moved/robots.txt",
             [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/ok/robots.txt"); });
  routes.Get("/flaky/robots.txt", [&flakyRequests](const httplib::Request&, httplib::Response& response) {
    if (++flakyRequests == 1) {
      response.status = 503;
    } else {
      response.set_content(kRules, "text/plain");
    }
  });
  for (const int status : {401, 403, 404, 410, 500, 503}) {
    routes.Get("/" + std::to_string(status) + "/robots.txt",
               [status](const httplib::Request&, httplib::Response& response) {
                 response.status = status;
                 response.set_content("error page", "text/plain");
               });
  }
  // A byte every 50 ms, without end.
  routes.Get("/endless/robots.txt", [&server](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("application/octet-stream", [&server](std::size_t, httplib::DataSink& sink) {
      return server.SleepFor(50ms) && sink.write("#", 1);
    });
  });
  ASSERT_TRUE(server.Start());

  const struct {
    const char* prefix;  // the robots.txt served at this prefix stands for the host's
    Outcome outcome;
    int status;
    bool privateAllowed;
    bool publicAllowed;
  } cases[] = {
      {"/ok", Outcome::kRead, 200, false, true},          {"/moved", Outcome::kRead, 200, false, true},
      {"/flaky", Outcome::kRead, 200, false, true},       {"/401", Outcome::kUnavailable, 401, true, true},
      {"/403", Outcome::kUnavailable, 403, true, true},   {"/404", Outcome::kUnavailable, 404, true, true},
      {"/410", Outcome::kUnavailable, 410, true, true},   {"/500", Outcome::kUnreachable, 500, false, false},
      {"/503", Outcome::kUnreachable, 503, false, false}, {"/endless", Outcome::kUnreachable, 0, false, false},
  };
  for (const auto& c : cases) {
    // The file is read as the robots.txt of a host whose root is the prefix.
    const FetchResult fetch = [&] {
      std::string address = server.Url(std::string(c.prefix) + "/robots.txt");
      return FetchWithRetries(address, WithTimeLimit(kIdleLimitMs), WithoutWaits());
    }();
    const RobotsFile file = RobotsFileFrom(fetch, "otherbot");
    EXPECT_EQ(file.outcome, c.outcome) << c.prefix;
    EXPECT_EQ(file.fetch.status, c.status) << c.prefix;
    EXPECT_EQ(file.rules.Allows("/private/page.html"), c.privateAllowed) << c.prefix;
    EXPECT_EQ(file.rules.Allows("/news/1.html"), c.publicAllowed) << c.prefix;
    EXPECT_TRUE(file.fetch.body.empty()) << c.prefix;
  }
  FetchResult rulesArrived;
  rulesArrived.status = 200;
  rulesArrived.body = kRules;
  EXPECT_EQ(RobotsFileFrom(rulesArrived, "otherbot").rules.CrawlDelay(), 2s);
  EXPECT_FALSE(RobotsFileFrom(rulesArrived, "FooBot/1.0").rules.Allows("/news/1.html"));
}

FetchOptions AsFoobot() {
  FetchOptions options;
  options.userAgent = "foobot/1.0";
  return options;
}

TEST(RobotsFileTest, FetchesTheHostsFileWithTheUserAgentInUse) {
  LoopbackServer server;
  std::vector<std::string> requests;
  server.Routes().Get("/robots.txt", [&requests](const httplib::Request& request, httplib::Response& response) {
    requests.push_back(request.path + " " + request.get_header_value("User-Agent"));
    response.set_content(kRules, "text/plain");
  });
  ASSERT_TRUE(server.Start());
  const RobotsFile asFoobot = FetchRobotsFile(server.Url("/news/list?page=2"), AsFoobot());
  EXPECT_EQ(asFoobot.outcome, Outcome::kRead);
  EXPECT_FALSE(asFoobot.rules.Allows(server.Url("/news/1.html")));
  const RobotsFile asBrowser = FetchRobotsFile(server.Url("/news/list?page=2"));
  EXPECT_TRUE(asBrowser.rules.Allows(server.Url("/news/1.html")));
  EXPECT_FALSE(asBrowser.rules.Allows(server.Url("/private/1.html")));
  EXPECT_EQ(requests,
            (std::vector<std::string>{"/robots.txt foobot/1.0", "/robots.txt " + std::string(kDefaultUserAgent)}));
}

TEST(RobotsFileTest, AnUnreachableHostDisallowsEverything) {
  int closedPort = 0;
  {
    const RawSocketServer closed("", RawSocketServer::Ending::kClose);
    closedPort = closed.Port();
  }
  const RobotsFile file = FetchRobotsFile("http://127.0.0.1:" + std::to_string(closedPort) + "/news/",
                                          WithTimeLimit(kIdleLimitMs), WithoutWaits());
  EXPECT_EQ(file.outcome, Outcome::kUnreachable);
  EXPECT_EQ(file.fetch.error, FetchError::kRefused);
  EXPECT_EQ(file.fetch.tries, 3);
  EXPECT_FALSE(file.rules.Allows("/news/1.html"));
}

TEST(RobotsAddressTest, IsTheRootFileOfTheSameHost) {
  const struct {
    const char* page;
    const char* robots;
  } cases[] = {
      {"http://example.com:8080/a/b.html?c=1#d", "http://example.com:8080/robots.txt"},
      {"https://user:secret@example.com/x", "https://example.com/robots.txt"},
      {"//example.com/x", "http://example.com/robots.txt"},
      {"example.com/news/list_(*).html", "http://example.com/robots.txt"},
      {"http://example.com?x=1", "http://example.com/robots.txt"},
      {"http:///x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RobotsAddress(c.page), c.robots) << c.page;
}

}  // namespace

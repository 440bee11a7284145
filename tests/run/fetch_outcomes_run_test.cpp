// How a collection run treats what its fetches bring: statuses and network
// faults of article and listing pages, retries, a stop during a retry wait,
// robots.txt, and the verdict of a run that found nothing to collect. Sites
// are real servers on loopback; waits between tries are recorded, not spent.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "run/collection_run.h"
#include "run/memory_window.h"
#include "run/window_run_log.h"
#include "tests/support/gbk_literal.h"
#include "tests/support/home_folder.h"
#include "tests/support/loopback_server.h"
#include "tests/support/raw_socket_server.h"
#include "tests/support/short_fetch_deadline.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using enum ControlId;
using Ending = RawSocketServer::Ending;
using Waits = std::vector<std::chrono::milliseconds>;

namespace {

// An article page in the markup of the window's default settings.
std::string ArticlePage(std::string_view title) {
  return "<div id=\"main_title\">" + std::string(title) + "</div><div id=\"main_content\">Body of " +
         std::string(title) + "</div>";
}

// A listing page that links to `links` inside the default link region.
std::string ListingPage(const std::vector<std::string>& links) {
  std::string page = "<div id=\"wrapper\">";
  for (const std::string& link : links) page += "<a href=\"" + link + "\">x</a>";
  return page + "<div class=\"rightbox\">";
}

RawSocketServer::Reply Answer(std::string_view status, std::string_view body, std::string_view headers = "") {
  return {RawHttpStatusResponse(status, headers, body), Ending::kClose};
}

int ClosedPort() {
  const RawSocketServer closed("", Ending::kClose);
  return closed.Port();
}

std::string Log(MemoryWindow& window) { return GbkToUtf8(window.Text(编辑框_综合记录)); }

class FetchOutcomesRunTest : public testing::Test {
 protected:
  FetchOutcomesRunTest() {
    PointHomeAt(home_.Path());
    options_.outputFolder = home_.Path() / "out";
    options_.retryPolicy.wait = [this](std::chrono::milliseconds duration, const FetchAbort*) {
      waits_.push_back(duration);
      return true;
    };
    window_.Text(编辑框_起始页号) = "1";
    window_.Text(编辑框_目标页号) = "1";
  }

  void Run(const FetchAbort* abort = nullptr) {
    WindowRunLog log(window_);
    options_.abort = abort;
    RunCollection(window_, stop_, results_, log, options_);
  }

  std::set<std::string> Files() const { return NamesIn(options_.outputFolder); }

  // The log's first line, naming the output folder, and the last line of a finished run.
  std::string FirstLine() const { return "【输出目录：" + Utf8OfPath(options_.outputFolder) + "】\r\n"; }
  std::string LastLine(int saved, int failed, int skipped = 0, std::string_view robots = {}) const {
    return "【结束】 已保存 " + std::to_string(saved) + " 篇，失败 " + std::to_string(failed) + " 篇，跳过 " +
           std::to_string(skipped) + " 篇" + std::string(robots) + "，输出目录：" + Utf8OfPath(options_.outputFolder) +
           "\r\n";
  }

  TemporaryFolder home_;
  MemoryWindow window_;
  std::atomic<bool> stop_{false};
  StepResults results_;
  CollectionRunOptions options_;
  Waits waits_;
};

// One article, answered as each row's script says (the last reply repeats);
// the error pages hold the title and body markers, so only the status keeps
// them from being saved.
TEST_F(FetchOutcomesRunTest, EachStatusAndFaultOfAnArticleEndsAsTheTableSays) {
  const RawSocketServer::Reply article = Answer("200 OK", ArticlePage("Article"));
  const std::string errorPage = ArticlePage("Error page");
  const struct {
    const char* name;
    std::vector<RawSocketServer::Reply> script;  // empty: a port that refuses
    std::string lineEnd;                         // after the address
    bool saved;
    int requests;
    Waits waits;
  } cases[] = {
      {"200", {article}, " 【采集成功：Article】", true, 1, {}},
      {"301 to 200",
       {Answer("301 Moved Permanently", errorPage, "Location: /moved\r\n"), article},
       " 【采集成功：Article】",
       true,
       2,
       {}},
      {"404", {Answer("404 Not Found", errorPage)}, " 【采集失败】HTTP 404", false, 1, {}},
      {"410", {Answer("410 Gone", errorPage)}, " 【采集失败】HTTP 410", false, 1, {}},
      {"429 with Retry-After, then 200",
       {Answer("429 Too Many Requests", errorPage, "Retry-After: 7\r\n"), article},
       " 【采集成功：Article】（重试后成功，共尝试 2 次）",
       true,
       2,
       {7s}},
      {"500 every time",
       {Answer("500 Internal Server Error", errorPage)},
       " 【采集失败】HTTP 500（共尝试 3 次）",
       false,
       3,
       {1s, 4s}},
      {"503 every time",
       {Answer("503 Service Unavailable", errorPage)},
       " 【采集失败】HTTP 503（共尝试 3 次）",
       false,
       3,
       {1s, 4s}},
      {"503 then 200",
       {Answer("503 Service Unavailable", errorPage), article},
       " 【采集成功：Article】（重试后成功，共尝试 2 次）",
       true,
       2,
       {1s}},
      {"reset then 200",
       {{"", Ending::kReset}, article},
       " 【采集成功：Article】（重试后成功，共尝试 2 次）",
       true,
       2,
       {1s}},
      {"time-out then 200",
       {{"", Ending::kHoldOpen}, article},
       " 【采集成功：Article】（重试后成功，共尝试 2 次）",
       true,
       2,
       {1s}},
      {"refused", {}, " 【采集失败】连接被拒绝（共尝试 3 次）", false, 0, {1s, 4s}},
  };
  const ShortFetchDeadline deadline(1s);  // the silent try ends at it
  const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(options_.outputFolder);
    waits_.clear();
    RawSocketServer site(c.script.empty() ? std::vector{article} : c.script);
    ASSERT_TRUE(site.IsListening());
    // The listing page links to the article on another port; the link names
    // the listing host in its query, so that it is taken as it stands.
    LoopbackServer listing;
    const std::string articleBase = c.script.empty() ? closed : site.Url("");
    std::string articleAddress;
    listing.Routes().Get("/news/", [&](const httplib::Request&, httplib::Response& response) {
      response.set_content(ListingPage({articleAddress}), "text/html");
    });
    ASSERT_TRUE(listing.Start());
    articleAddress = articleBase + "/news/1.html?from=" + listing.HostPort();
    window_.Text(编辑框_翻页地址) = listing.Url("/news/?page=(*)");

    Run();

    EXPECT_EQ(Log(window_), FirstLine() + "文章地址：" + articleAddress + c.lineEnd + "\r\n" +
                                LastLine(c.saved ? 1 : 0, c.saved ? 0 : 1));
    EXPECT_EQ(Files(), c.saved ? std::set<std::string>{"Article.txt"} : std::set<std::string>{});
    EXPECT_EQ(site.ConnectionCount(), c.script.empty() ? 0 : c.requests);
    EXPECT_EQ(waits_, c.waits);
  }
}

// A site that asks to wait longer than the longest wait (in seconds, or as a
// date) is not waited for, and the failure says how long it asked and the limit.
TEST_F(FetchOutcomesRunTest, ARetryAfterBeyondTheLimitIsNamedWithHowLongItAsked) {
  char date[64];
  const std::time_t later = std::time(nullptr) + 2 * 3600;
  std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", std::gmtime(&later));
  const struct {
    const char* name;
    std::string retryAfter;
    std::string asked;  // the seconds the line names; "" where they depend on the clock
  } cases[] = {
      {"a day in seconds", "86400", "86400"},
      {"61 seconds", "61", "61"},
      {"a date two hours ahead", date, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    waits_.clear();
    LoopbackServer site;
    site.Routes().Get("/news/", [&](const httplib::Request&, httplib::Response& response) {
      response.set_content(ListingPage({"/news/1.html"}), "text/html");
    });
    site.Routes().Get("/news/1.html", [&](const httplib::Request&, httplib::Response& response) {
      response.status = 503;
      response.set_header("Retry-After", c.retryAfter);
      response.set_content(ArticlePage("Error page"), "text/html");
    });
    ASSERT_TRUE(site.Start());
    window_.Text(编辑框_翻页地址) = site.Url("/news/?page=(*)");
    Run();
    const std::string log = Log(window_);
    const std::string asked = c.asked.empty() ? "" : c.asked + " 秒后再试";
    EXPECT_NE(log.find(" 【采集失败】HTTP 503（网站要求 " + asked), std::string::npos) << log;
    EXPECT_NE(log.find("秒后再试，超过等待上限 60 秒，未再试）\r\n"), std::string::npos) << log;
    EXPECT_TRUE(waits_.empty()) << "nothing was waited for";
  }
}

// Listing pages that cannot be read are logged with the reason and end the
// run with a line that says nothing was collected and why; so do listing
// pages without a single article link.
TEST_F(FetchOutcomesRunTest, ARunThatFindsNothingToCollectSaysSoAtTheEnd) {
  RawSocketServer listing(Answer("404 Not Found", ListingPage({"/news/1.html"})).bytes, Ending::kClose);
  const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort());
  const struct {
    const char* name;
    std::string base;
    std::string reason;
    std::string verdict;
  } cases[] = {
      {"every listing page answers 404", listing.Url(""), "HTTP 404",
       "【没有采集到文章：所有列表页都未能读取（HTTP 404）】\r\n"},
      {"the site refuses every connection", refused, "连接被拒绝（共尝试 3 次）",
       "【没有采集到文章：网站无法访问（连接被拒绝（共尝试 3 次））】\r\n"},
  };
  window_.Text(编辑框_目标页号) = "2";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window_.Text(编辑框_翻页地址) = c.base + "/news/?page=(*)";
    Run();
    EXPECT_EQ(Log(window_), FirstLine() + "列表页地址：" + c.base + "/news/?page=1 【列表页读取失败】" + c.reason +
                                "\r\n" + "列表页地址：" + c.base + "/news/?page=2 【列表页读取失败】" + c.reason +
                                "\r\n" + c.verdict + LastLine(0, 0));
    EXPECT_TRUE(GbkToUtf8(window_.Text(主窗口)).ends_with(" 【结束】"));
  }

  RawSocketServer empty(RawHttpResponse("", ListingPage({})), Ending::kClose);
  window_.Text(编辑框_翻页地址) = empty.Url("/news/?page=(*)");
  Run();
  EXPECT_EQ(Log(window_), FirstLine() + "【没有采集到文章：列表页中没有找到文章链接】\r\n" + LastLine(0, 0));
  EXPECT_EQ(Files(), std::set<std::string>{});
}

// A stop while the run waits to try an article again ends the wait at once:
// nothing more is sent, the article is failed, and no file is written.
TEST_F(FetchOutcomesRunTest, AStopDuringARetryWaitEndsItAtOnce) {
  // The listing page first, then its article (a relative link, so on the same server) for ever 503.
  RawSocketServer site(
      std::vector<RawSocketServer::Reply>{{RawHttpResponse("", ListingPage({"/news/1.html"})), Ending::kClose},
                                          Answer("503 Service Unavailable", ArticlePage("Error page"))});
  window_.Text(编辑框_翻页地址) = site.Url("/news/?page=(*)");
  std::atomic<bool> waiting{false};
  options_.retryPolicy.waits = {std::chrono::minutes(10), std::chrono::minutes(10)};  // only a stop ends them
  options_.retryPolicy.wait = [&](std::chrono::milliseconds duration, const FetchAbort* abort) {
    waiting = true;
    return WaitUnlessAborted(duration, abort);
  };
  FetchAbort abort;
  std::thread stopper([&] {
    while (!waiting) std::this_thread::sleep_for(10ms);
    stop_ = true;
    abort.Abort();
  });
  Run(&abort);
  stopper.join();

  EXPECT_EQ(Log(window_), FirstLine() + "文章地址：" + site.Url("/news/1.html") + " 【采集失败】已停止\r\n");
  EXPECT_EQ(site.ConnectionCount(), 2);  // the listing page and one try
  EXPECT_EQ(Files(), std::set<std::string>{});
  EXPECT_FALSE(GbkToUtf8(window_.Text(主窗口)).ends_with(" 【结束】"));  // a stopped run
}

// A site with a robots.txt, for runs that obey it.
class RobotsRunTest : public FetchOutcomesRunTest {
 protected:
  // Serves `robots` (its status and body) and two listing pages that link to
  // `paths`.
  void Serve(int robotsStatus, std::string robotsBody, std::vector<std::string> paths) {
    auto& routes = server_.Routes();
    routes.Get("/robots.txt", [=, this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      response.status = robotsStatus;
      response.set_content(robotsBody, "text/plain");
    });
    routes.Get("/news/", [=, this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      response.set_content(ListingPage(paths), "text/html");
    });
    routes.Get(R"(/(news|private|docs)/.*)", [this](const httplib::Request& request, httplib::Response& response) {
      Record(request);
      response.set_content(ArticlePage(request.path.substr(request.path.rfind('/') + 1)), "text/html");
    });
    ASSERT_TRUE(server_.Start());
    window_.Text(编辑框_翻页地址) = server_.Url("/news/?page=(*)");
    window_.Text(编辑框_目标页号) = "2";
    window_.Kept(Setting::obeyRobots) = "1";
  }

  void Record(const httplib::Request& request) {
    const std::lock_guard lock(mutex_);
    requests_.push_back(request.target);
    userAgents_.insert(request.get_header_value("User-Agent"));
  }

  std::vector<std::string> Requests() {
    const std::lock_guard lock(mutex_);
    return requests_;
  }

  LoopbackServer server_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
  std::set<std::string> userAgents_;
};

TEST_F(RobotsRunTest, DisallowedAddressesAreSkippedAndRobotsTxtIsReadOnce) {
  Serve(200,
        "User-agent: *\n"
        "Disallow: /private/\n"
        "Disallow: /*.php$\n"
        "Allow: /private/open.html\n",
        {"/news/a.html", "/private/b.html", "/private/open.html", "/news/c.php", "/news/c.php?x=1"});
  window_.Text(编辑框_包含字符) = "";
  window_.Text(编辑框_排除字符) = "";
  window_.Text(编辑框_目标页号) = "1";
  window_.Kept(Setting::userAgent) = "Gleaner/1.0 (test)";
  Run();

  const std::string base = server_.Url("");
  EXPECT_EQ(Log(window_), FirstLine() + "文章地址：" + base + "/news/a.html 【采集成功：a.html】\r\n" +  //
                              "跳过地址：" + base + "/private/b.html 【robots.txt 不允许采集】\r\n" + "文章地址：" +
                              base + "/private/open.html 【采集成功：open.html】\r\n" + "跳过地址：" + base +
                              "/news/c.php 【robots.txt 不允许采集】\r\n" + "文章地址：" + base +
                              "/news/c.php?x=1 【采集成功：c.php】\r\n" +
                              LastLine(3, 0, 0, "，因 robots.txt 跳过 2 篇"));
  EXPECT_EQ(Requests(), (std::vector<std::string>{"/robots.txt", "/news/?page=1", "/news/a.html", "/private/open.html",
                                                  "/news/c.php?x=1"}));
  EXPECT_EQ(userAgents_, std::set<std::string>{"Gleaner/1.0 (test)"});
}

// The group for the run's user agent wins over "*"; without obeyRobots the
// file is never read.
TEST_F(RobotsRunTest, TheGroupOfTheUserAgentDecidesAndObeyingIsASetting) {
  Serve(200, "User-agent: gleaner\nDisallow: /news/\n\nUser-agent: *\nAllow: /\n", {"/news/a.html"});
  window_.Kept(Setting::userAgent) = "Gleaner/1.0";
  Run();
  EXPECT_EQ(Requests(), std::vector<std::string>{"/robots.txt"});
  const std::string base = server_.Url("");
  EXPECT_EQ(Log(window_), FirstLine() + "跳过地址：" + base + "/news/?page=1 【robots.txt 不允许采集】\r\n" +
                              "跳过地址：" + base + "/news/?page=2 【robots.txt 不允许采集】\r\n" +
                              "【没有采集到文章：robots.txt 不允许采集】\r\n" + LastLine(0, 0));

  window_.Kept(Setting::obeyRobots) = "";
  Run();
  EXPECT_EQ(Requests(), (std::vector<std::string>{"/robots.txt", "/news/?page=1", "/news/a.html", "/news/?page=2",
                                                  "/news/a.html"}));
}

// A robots.txt that is missing allows everything; one the server fails to
// give, or that never ends, allows nothing, as the robots.txt standard says.
TEST_F(RobotsRunTest, ARobotsTxtThatCannotBeReadAllowsOrDisallowsAsItsAnswerSays) {
  const struct {
    int status;
    std::size_t articleRequests;
    Waits waits;
  } cases[] = {{404, 2, {}}, {500, 0, {1s, 4s}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    LoopbackServer server;
    server.Routes().Get("/robots.txt", [&](const httplib::Request&, httplib::Response& response) {
      response.status = c.status;
      response.set_content("User-agent: *\nAllow: /\n", "text/plain");
    });
    server.Routes().Get("/news/", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(ListingPage({"/news/a.html"}), "text/html");
    });
    std::atomic<std::size_t> articleRequests{0};
    server.Routes().Get("/news/a.html", [&](const httplib::Request&, httplib::Response& response) {
      ++articleRequests;
      response.set_content(ArticlePage("a"), "text/html");
    });
    ASSERT_TRUE(server.Start());
    window_.Text(编辑框_翻页地址) = server.Url("/news/?page=(*)");
    window_.Text(编辑框_目标页号) = "2";
    window_.Kept(Setting::obeyRobots) = "1";
    waits_.clear();
    Run();
    EXPECT_EQ(articleRequests, c.articleRequests);
    EXPECT_EQ(waits_, c.waits);  // a failing robots.txt is tried again, once per run
  }
}

TEST_F(RobotsRunTest, ARobotsTxtThatNeverEndsEndsAtTheFetchDeadline) {
  server_.Routes().Get("/robots.txt", [this](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
      sink.write("# ", 2);
      return server_.SleepFor(100ms);
    });
  });
  std::atomic<int> listingRequests{0};
  server_.Routes().Get("/news/", [&](const httplib::Request&, httplib::Response& response) {
    ++listingRequests;
    response.set_content(ListingPage({}), "text/html");
  });
  ASSERT_TRUE(server_.Start());
  window_.Text(编辑框_翻页地址) = server_.Url("/news/?page=(*)");
  window_.Kept(Setting::obeyRobots) = "1";
  const ShortFetchDeadline deadline(1s);
  Run();

  EXPECT_EQ(listingRequests, 0);
  EXPECT_EQ(waits_, (Waits{1s, 4s}));  // each try ended at the deadline, as a time-out
  const std::string log = Log(window_);
  EXPECT_NE(log.find("【没有采集到文章：robots.txt 无法读取（"), std::string::npos) << log;
  EXPECT_TRUE(log.ends_with("），按 robots.txt 的规矩不采集】\r\n" + LastLine(0, 0))) << log;
}

// A robots.txt that cannot be read (no answer, an answer that never ends, a
// 5xx) disallows every address, and each skipped address says why.
TEST_F(RobotsRunTest, ARobotsTxtThatCannotBeReadIsNamedWithWhy) {
  const ShortFetchDeadline deadline(1s);
  const struct {
    const char* name;
    std::function<void(LoopbackServer&)> robots;
    std::string why;
  } cases[] = {
      {"never ends",
       [](LoopbackServer& server) {
         server.Routes().Get("/robots.txt", [&server](const httplib::Request&, httplib::Response& response) {
           response.set_chunked_content_provider("application/octet-stream",
                                                 [&server](std::size_t, httplib::DataSink& sink) {
                                                   sink.write("# ", 2);
                                                   return server.SleepFor(100ms);
                                                 });
         });
       },
       "【robots.txt 无法读取（"},
      {"503",
       [](LoopbackServer& server) {
         server.Routes().Get("/robots.txt",
                             [](const httplib::Request&, httplib::Response& response) { response.status = 503; });
       },
       "【robots.txt 无法读取（HTTP 503（共尝试 3 次）），按 robots.txt 的规矩不采集】"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    waits_.clear();
    LoopbackServer server;
    c.robots(server);
    ASSERT_TRUE(server.Start());
    window_.Text(编辑框_翻页地址) = server.Url("/news/?page=(*)");
    window_.Kept(Setting::obeyRobots) = "1";
    Run();
    const std::string log = Log(window_);
    EXPECT_NE(log.find("跳过地址：" + server.Url("/news/?page=1 ") + c.why), std::string::npos) << log;
    EXPECT_EQ(log.find("robots.txt 不允许采集"), std::string::npos) << log;
    EXPECT_NE(log.find("【没有采集到文章：robots.txt 无法读取（"), std::string::npos)
        << "the run's verdict says why too";
  }
}

// A Crawl-delay is logged once per host with the pause it asks for, and one
// beyond longestCrawlDelay is cut to it, which the line says: a robots.txt
// asking for a day between requests cannot stretch a run to days.
TEST_F(RobotsRunTest, ACrawlDelayIsLoggedOnceAndCutToTheLongestPause) {
  const struct {
    const char* crawlDelay;
    const char* longest;
    std::string line;
  } cases[] = {
      {"86400", "1", " 的 robots.txt 要求每次请求后暂停 86400 秒，超过上限，按上限暂停 1 秒】\r\n"},
      {"1", "60", " 的 robots.txt 要求每次请求后暂停 1 秒】\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.crawlDelay);
    LoopbackServer server;
    server.Routes().Get("/robots.txt", [&](const httplib::Request&, httplib::Response& response) {
      response.set_content("User-agent: *\nCrawl-delay: " + std::string(c.crawlDelay) + "\n", "text/plain");
    });
    server.Routes().Get("/news/", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(ListingPage({"/news/a.html", "/news/b.html"}), "text/html");
    });
    server.Routes().Get("/news/(a|b).html", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(ArticlePage("a"), "text/html");
    });
    ASSERT_TRUE(server.Start());
    window_.Text(编辑框_翻页地址) = server.Url("/news/?page=(*)");
    window_.Text(编辑框_目标页号) = "1";
    window_.Kept(Setting::obeyRobots) = "1";
    window_.Kept(Setting::longestCrawlDelay) = c.longest;
    const auto start = std::chrono::steady_clock::now();
    Run();
    const std::string log = Log(window_);
    const std::string line = "【" + server.HostPort() + c.line;
    EXPECT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << "once per host: " << log;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 60s) << "three pauses of at most the longest";
  }
}

// The pause after each request to a host is its robots.txt Crawl-delay when
// that is longer than delayMs (a lower bound: a slow machine only adds to it).
TEST_F(RobotsRunTest, ACrawlDelayLongerThanTheDelaySpacesTheRequests) {
  Serve(200, "User-agent: *\nCrawl-delay: 1\n", {"/news/a.html"});
  window_.Text(编辑框_目标页号) = "1";
  const auto start = std::chrono::steady_clock::now();
  Run();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(Requests(), (std::vector<std::string>{"/robots.txt", "/news/?page=1", "/news/a.html"}));
  EXPECT_GE(elapsed, 2s);  // one pause after the listing page, one after the article
}

}  // namespace

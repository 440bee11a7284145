#include "network/page_fetcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/fetch_options.h"
#include "tests/support/gbk_literal.h"
#include "tests/support/gzip_bytes.h"
#include "tests/support/loopback_server.h"
#include "tests/support/raw_socket_server.h"
#include "text/text_primitives.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A short limit keeps the failing cases quick; "promptly" is a generous bound
// that only a hang exceeds.
constexpr int kShortLimitMs = 300;
constexpr auto kPromptly = 5s;

std::string Fetch(std::string address, int timeLimitMs = kShortLimitMs) { return FetchPage(address, timeLimitMs); }

const std::string kUtf8Text = "<p>中文页面，标点。</p>";

struct Page {
  const char* path;
  int status;
  const char* contentType;
  std::string body;      // as served
  std::string expected;  // as fetched
};

// The site's pages, each with what a fetch of it must give.
std::vector<Page> SitePages() {
  const std::string gbkText = Gbk(kUtf8Text);
  const std::string metaCharset = "<html><head><meta charset=\"utf-8\"></head>" + kUtf8Text;
  const std::string metaHttpEquiv = "<META HTTP-EQUIV=Content-Type CONTENT=\"text/html; Charset=UTF-8\">" + kUtf8Text;
  const std::string metaGbk = Gbk("<meta charset=gbk>" + kUtf8Text);
  const std::string metaTooLate = std::string(1100, ' ') + "<meta charset=\"utf-8\">" + kUtf8Text;
  return {
      {"/utf8-header", 200, "text/html; charset=utf-8", kUtf8Text, gbkText},
      {"/utf8-header-upper-case", 200, "text/html; Charset=UTF-8", kUtf8Text, gbkText},
      {"/gbk-header", 200, "text/html; charset=GBK", gbkText, gbkText},
      {"/utf8-without-charset", 200, "text/html", kUtf8Text, kUtf8Text},
      {"/gbk-without-charset", 200, "text/html", gbkText, gbkText},
      // Only "utf-8" in a header converts; a header naming any charset overrules the page's <meta>.
      {"/utf8-without-hyphen-header", 200, "text/html; charset=utf8", metaCharset, metaCharset},
      {"/gbk-header-over-utf8-meta", 200, "text/html; charset=gbk", Gbk(metaCharset), Gbk(metaCharset)},
      {"/meta-charset", 200, "text/html", metaCharset, Gbk(metaCharset)},
      {"/meta-http-equiv", 200, "text/html", metaHttpEquiv, Gbk(metaHttpEquiv)},
      {"/meta-gbk", 200, "text/html", metaGbk, metaGbk},
      {"/meta-beyond-1024-bytes", 200, "text/html", metaTooLate, metaTooLate},
      {"/not-found", 404, "text/html", "<h1>no such page</h1>", "<h1>no such page</h1>"},
      {"/nul-inside", 200, "application/octet-stream", std::string("abc\0def", 7), "abc"},
      {"/empty", 200, "text/html", "", ""},
      {"/x", 200, "text/plain", "x-page", "x-page"},
      {"/http-guide", 200, "text/plain", "guide", "guide"},
      {"/a b", 200, "text/plain", "spaced", "spaced"},
  };
}

class PageFetcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& routes = server_.Routes();
    for (const Page& page : SitePages()) {
      routes.Get(page.path, [page](const httplib::Request&, httplib::Response& response) {
        response.status = page.status;
        response.set_content(page.body, page.contentType);
      });
    }
    routes.Get("/moved",
               [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/utf8-header"); });
    // The hop's charset describes the hop's own body only.
    routes.Get("/moved-with-charset", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("moved", "text/html; charset=utf-8");
      response.set_redirect("/gbk-without-charset");
    });
    routes.Get("/moved-to-missing",
               [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/not-found"); });
    routes.Get("/agent", [](const httplib::Request& request, httplib::Response& response) {
      const std::string agent = request.get_header_value("User-Agent");
      response.set_content(request.has_header("X-Injected") ? "injected" : agent, "application/octet-stream");
    });
    routes.Get("/moved-to-file", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("file:///etc/passwd");
    });
    routes.Get("/moved-to-ftp", [](const httplib::Request& request, httplib::Response& response) {
      response.set_redirect("ftp://" + request.get_param_value("to") + "/");
    });
    routes.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.get_param_value("q"), "application/octet-stream");
    });
    routes.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
      server_.SleepFor(60s);
      response.set_content("late", "application/octet-stream");
    });
    ASSERT_TRUE(server_.Start());
  }

  // The address with "{hp}" standing for the server's host and port and "{port}" for its port.
  std::string OnServer(std::string_view address) const {
    return ReplaceAll(ReplaceAll(address, "{hp}", server_.HostPort(), true), "{port}", std::to_string(server_.Port()),
                      true);
  }

  LoopbackServer server_;
};

TEST_F(PageFetcherTest, ReturnsEachPageByItsDeclaredCharsetWithItsStatus) {
  for (const Page& page : SitePages()) {
    std::string address = server_.Url(page.path);
    const FetchResult result = FetchOnce(address, WithTimeLimit(kShortLimitMs));
    EXPECT_EQ(result.body, page.expected) << page.path;
    EXPECT_EQ(result.status, page.status) << page.path;
    EXPECT_EQ(result.error, FetchError::kNone) << page.path;
  }
}

TEST_F(PageFetcherTest, FollowsRedirectsAndJudgesOnlyTheFinalResponse) {
  for (const char* path : {"/moved", "/moved-with-charset", "/moved-to-missing"}) {
    std::string address = server_.Url(path);
    const FetchResult result = FetchOnce(address, WithTimeLimit(kShortLimitMs));
    const bool missing = std::string_view(path) == "/moved-to-missing";
    EXPECT_EQ(result.status, missing ? 404 : 200) << path;
    EXPECT_EQ(result.body, missing ? "<h1>no such page</h1>" : Gbk(kUtf8Text)) << path;
  }
}

TEST_F(PageFetcherTest, SendsTheUserAgentItIsGiven) {
  const struct {
    const char* given;
    const char* sent;
  } cases[] = {
      {"", kDefaultUserAgent},
      {"Gleaner/1.0 (+https://example.com/bot)", "Gleaner/1.0 (+https://example.com/bot)"},
      // A line break would add a header of the caller's making.
      {"Bot\r\nX-Injected: 1", "Bot  X-Injected: 1"},
  };
  for (const auto& c : cases) {
    std::string address = server_.Url("/agent");
    FetchOptions options = WithTimeLimit(kShortLimitMs);
    options.userAgent = c.given;
    const FetchResult result = FetchOnce(address, options);
    EXPECT_EQ(result.body, c.sent) << c.given;
  }
}

TEST_F(PageFetcherTest, SpeaksNoSchemeButHttpAndHttps) {
  RawSocketServer ftpLookalike("220 ready\r\n", RawSocketServer::Ending::kClose);
  ASSERT_TRUE(ftpLookalike.IsListening());
  const std::string ftpAddress = "ftp://" + ftpLookalike.HostPort() + "/";
  for (const std::string& typed :
       {ftpAddress, std::string("file:///etc/hostname"), std::string("FILE:///etc/passwd")}) {
    std::string address = typed;
    const FetchResult result = FetchOnce(address, WithTimeLimit(kShortLimitMs));
    EXPECT_EQ(result.body, "") << typed;
    EXPECT_EQ(result.error, FetchError::kNotHttp) << typed;
    EXPECT_EQ(address, typed) << "no prefix makes a web address of another scheme";
  }
  for (std::string address :
       {server_.Url("/moved-to-file"), server_.Url("/moved-to-ftp?to=" + ftpLookalike.HostPort())}) {
    const FetchResult result = FetchOnce(address, WithTimeLimit(kShortLimitMs));
    EXPECT_EQ(result.body, "") << address;
    EXPECT_EQ(result.status, 0) << address;
    EXPECT_EQ(result.error, FetchError::kNotHttp) << address << ": " << result.errorMessage;
  }
  EXPECT_EQ(ftpLookalike.ConnectionCount(), 0);
}

TEST_F(PageFetcherTest, CompletesTheAddressAndWritesItBack) {
  const struct {
    const char* typed;
    const char* writtenBack;
    const char* page;
  } cases[] = {
      {"{hp}/x", "http://{hp}/x", "x-page"},
      {"//{hp}/x", "http://{hp}/x", "x-page"},
      {"HTTP://{hp}/x", "HTTP://{hp}/x", "x-page"},
      // Holds "http", so it keeps its form, yet it is still requested over http.
      {"{hp}/http-guide", "{hp}/http-guide", "guide"},
      {"localhost:{port}/http-guide", "localhost:{port}/http-guide", "guide"},
      {"ftp.localhost:{port}/http-guide", "ftp.localhost:{port}/http-guide", "guide"},
      // Spaces and bytes beyond ASCII travel percent-encoded and arrive intact.
      {"{hp}/a b", "http://{hp}/a b", "spaced"},
      {"{hp}/echo?q=x y", "http://{hp}/echo?q=x y", "x y"},
      {"{hp}/echo?q=中文", "http://{hp}/echo?q=中文", "中文"},
  };
  for (const auto& c : cases) {
    std::string address = OnServer(Gbk(c.typed));
    EXPECT_EQ(FetchPage(address, kShortLimitMs), Gbk(c.page)) << c.typed;
    EXPECT_EQ(address, OnServer(Gbk(c.writtenBack))) << c.typed;
  }
}

TEST_F(PageFetcherTest, DecodesAGzipBody) {
  RawSocketServer gzipped(
      RawHttpResponse("Content-Type: text/html; charset=utf-8\r\nContent-Encoding: gzip\r\n", GzipBytes(kUtf8Text)),
      RawSocketServer::Ending::kClose);
  ASSERT_TRUE(gzipped.IsListening());
  EXPECT_EQ(Fetch(gzipped.Url("/")), Gbk(kUtf8Text));
}

TEST_F(PageFetcherTest, GivesNothingPromptlyWhenNoPageArrives) {
  int closedPort = 0;
  {
    RawSocketServer closed("", RawSocketServer::Ending::kClose);
    closedPort = closed.Port();
  }
  for (const std::string& address : {"http://127.0.0.1:" + std::to_string(closedPort) + "/", server_.Url("/stall")}) {
    const auto start = Clock::now();
    EXPECT_EQ(Fetch(address), "") << address;
    EXPECT_LT(Clock::now() - start, kPromptly) << address;
  }
}

TEST_F(PageFetcherTest, AbortEndsFetchesUnderWayAndRefusesLaterOnes) {
  FetchAbort abort;
  FetchResult results[2];
  std::vector<std::thread> fetches;
  for (FetchResult& result : results) {
    fetches.emplace_back([&] {
      std::string address = server_.Url("/stall");
      result = FetchOnce(address, WithTimeLimit(60000, &abort));
    });
  }
  // Abort once both requests wait at the server, so the abort meets transfers under way.
  for (const auto deadline = Clock::now() + kPromptly; server_.RequestCount() < 2 && Clock::now() < deadline;) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(server_.RequestCount(), 2);
  const auto abortedAt = Clock::now();
  abort.Abort();
  for (std::thread& fetch : fetches) fetch.join();
  EXPECT_LT(Clock::now() - abortedAt, kPromptly);
  for (const FetchResult& result : results) {
    EXPECT_EQ(result.body, "");
    EXPECT_EQ(result.error, FetchError::kAborted);
  }
  EXPECT_TRUE(abort.IsAborted());

  std::string address = server_.Url("/x");
  EXPECT_EQ(FetchPage(address, kShortLimitMs, &abort), "");
  EXPECT_EQ(server_.RequestCount(), 2) << "an aborted fetcher sends nothing";
}

}  // namespace

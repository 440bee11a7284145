// Fetches against servers that misbehave: every fault ends in a defined result,
// within the time limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "network/page_fetcher.h"
#include "tests/support/fetch_options.h"
#include "tests/support/gzip_bytes.h"
#include "tests/support/loopback_server.h"
#include "tests/support/raw_socket_server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kIdleLimitMs = 300;
constexpr auto kPromptly = 5s;  // only a hang exceeds it

// Fetches once with the short idle limit and checks that the fetch ends promptly.
FetchResult TimedFetchResult(std::string address) {
  const auto start = Clock::now();
  FetchResult result = FetchOnce(address, WithTimeLimit(kIdleLimitMs));
  EXPECT_LT(Clock::now() - start, kPromptly) << address;
  return result;
}

std::string TimedFetch(std::string address) { return TimedFetchResult(std::move(address)).body; }

// The byte at `offset` of the large bodies: every byte value but NUL, in a
// pattern that shows a lost or shifted block.
char PatternByte(std::size_t offset) { return static_cast<char>(1 + (offset * 7 + offset / 4093) % 255); }

bool FollowsPattern(const std::string& page) {
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page[i] != PatternByte(i)) return false;
  }
  return true;
}

std::string RandomNonNulBytes(std::size_t size) {
  std::mt19937 generator(20240601);
  std::uniform_int_distribution<int> byteValue(1, 255);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(byteValue(generator));
  return bytes;
}

// Serves `size` pattern bytes in blocks.
void ServePattern(httplib::Response& response, std::size_t size) {
  response.set_content_provider(size, "application/octet-stream",
                                [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                  std::string block(std::min<std::size_t>(length, 1 << 20), '\0');
                                  for (std::size_t i = 0; i < block.size(); ++i) block[i] = PatternByte(offset + i);
                                  return sink.write(block.data(), block.size());
                                });
}

class FetchFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& routes = server_.Routes();
    // One byte every 50 ms: slow, yet never idle as long as the limit.
    routes.Get("/trickle", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(20, "application/octet-stream",
                                    [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      const char byte = static_cast<char>('a' + offset);
                                      return server_.SleepFor(50ms) && sink.write(&byte, 1);
                                    });
    });
    // Half the body, then a silence longer than the limit, then the rest.
    routes.Get("/pause-mid-body", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(10, "application/octet-stream",
                                    [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset == 5 && !server_.SleepFor(5s)) return false;
                                      return sink.write("abcde", 5);
                                    });
    });
    routes.Get("/loop", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("around again", "text/plain");
      response.set_redirect("/loop");
    });
    routes.Get("/50mb",
               [](const httplib::Request&, httplib::Response& response) { ServePattern(response, 50u << 20); });
    routes.Get("/beyond-cap", [](const httplib::Request&, httplib::Response& response) {
      ServePattern(response, kMaxPageBytes + (1u << 20));
    });
    routes.Get("/binary", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(RandomNonNulBytes(1 << 18), "application/octet-stream");
    });
    routes.Get("/binary-with-nul", [](const httplib::Request&, httplib::Response& response) {
      std::string bytes = RandomNonNulBytes(1 << 18);
      bytes[1000] = '\0';
      response.set_content(bytes, "application/octet-stream");
    });
    routes.Get("/invalid-utf8", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(
          "A\xFF\xFE\x80"
          "B\xC0\xAF"
          "C\xE4\xB8",
          "text/plain; charset=utf-8");
    });
    routes.Get("/nul-first", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string("\0abc", 4), "text/plain");
    });
    ASSERT_TRUE(server_.Start());
  }

  LoopbackServer server_;
};

TEST_F(FetchFaultsTest, AnIdleLimitLetsASlowBodyThroughButNotASilence) {
  EXPECT_EQ(TimedFetch(server_.Url("/trickle")), "abcdefghijklmnopqrst");
  const FetchResult silent = TimedFetchResult(server_.Url("/pause-mid-body"));
  EXPECT_EQ(silent.body, "");
  EXPECT_EQ(silent.status, 0);
  EXPECT_EQ(silent.error, FetchError::kTimeOut);
}

// Ten redirects are followed; the eleventh ends the fetch.
TEST_F(FetchFaultsTest, ARedirectLoopGivesNothing) {
  const FetchResult loop = TimedFetchResult(server_.Url("/loop"));
  EXPECT_EQ(loop.body, "");
  EXPECT_EQ(loop.error, FetchError::kTooManyRedirects);
  EXPECT_EQ(server_.RequestCount(), 11);
}

// No time bound here: moving 50 MB takes what it takes on a busy machine.
TEST_F(FetchFaultsTest, LargeBodiesArriveWholeUpToTheCap) {
  std::string address = server_.Url("/50mb");
  const std::string page = FetchPage(address, kIdleLimitMs);
  EXPECT_EQ(page.size(), 50u << 20);
  EXPECT_TRUE(FollowsPattern(page));

  address = server_.Url("/beyond-cap");
  const std::string capped = FetchPage(address, kIdleLimitMs);
  EXPECT_EQ(capped.size(), kMaxPageBytes);
  EXPECT_TRUE(FollowsPattern(capped));
}

TEST_F(FetchFaultsTest, BinaryBodiesPassUnchangedUpToTheirFirstNul) {
  const std::string bytes = RandomNonNulBytes(1 << 18);
  EXPECT_EQ(TimedFetch(server_.Url("/binary")), bytes);
  EXPECT_EQ(TimedFetch(server_.Url("/binary-with-nul")), bytes.substr(0, 1000));
  EXPECT_EQ(TimedFetch(server_.Url("/nul-first")), "");
}

TEST_F(FetchFaultsTest, InvalidUtf8BecomesOneQuestionMarkPerBadByte) {
  EXPECT_EQ(TimedFetch(server_.Url("/invalid-utf8")), "A???B??C??");
}

// Each failure gives no body and no status, and names its kind.
TEST(FetchFaultsRawTest, BrokenConnectionsAndEncodingsGiveNothingAndSayWhy) {
  const std::string gzipHeaders = "Content-Type: text/html; charset=utf-8\r\nContent-Encoding: gzip\r\n";
  const std::string half(100, 'x');
  const struct {
    const char* name;
    std::string reply;
    RawSocketServer::Ending ending;
    FetchError error;
    const char* scheme = "http";
  } cases[] = {
      {"reset in the middle of the body", RawHttpResponse("", half, 1000), RawSocketServer::Ending::kReset,
       FetchError::kReset},
      {"closed in the middle of the body", RawHttpResponse("", half, 1000), RawSocketServer::Ending::kClose,
       FetchError::kReset},
      {"silent in the middle of the body", RawHttpResponse("", half, 1000), RawSocketServer::Ending::kHoldOpen,
       FetchError::kTimeOut},
      {"accepts and never answers", "", RawSocketServer::Ending::kHoldOpen, FetchError::kTimeOut},
      {"closes without answering", "", RawSocketServer::Ending::kClose, FetchError::kReset},
      {"resets without answering", "", RawSocketServer::Ending::kReset, FetchError::kReset},
      {"not a response", "garbage\r\n\r\n", RawSocketServer::Ending::kClose, FetchError::kOther},
      {"corrupt gzip", RawHttpResponse(gzipHeaders, "this is not gzip"), RawSocketServer::Ending::kClose,
       FetchError::kOther},
      {"plain HTTP to an https address", RawHttpResponse("", "plain"), RawSocketServer::Ending::kClose,
       FetchError::kTls, "https"},
  };
  for (const auto& c : cases) {
    RawSocketServer server(c.reply, c.ending);
    ASSERT_TRUE(server.IsListening());
    const FetchResult result = TimedFetchResult(std::string(c.scheme) + "://" + server.HostPort() + "/");
    EXPECT_EQ(result.body, "") << c.name;
    EXPECT_EQ(result.status, 0) << c.name;
    EXPECT_EQ(result.error, c.error) << c.name << ": " << result.errorMessage;
    EXPECT_FALSE(result.errorMessage.empty()) << c.name;
    EXPECT_EQ(server.ConnectionCount(), 1) << c.name;
  }
}

// The transfer itself completes; only the compressed stream stops short. The
// page is then what decoded before the break, as a browser shows it.
TEST(FetchFaultsRawTest, ATruncatedGzipBodyGivesTheTextDecodedBeforeTheBreak) {
  std::string text;
  for (int line = 1; text.size() < 4000; ++line) text += "<p>line " + std::to_string(line) + " of the article</p>\n";
  const std::string gzipped = GzipBytes(text);
  RawSocketServer server(
      RawHttpResponse("Content-Type: text/html\r\nContent-Encoding: gzip\r\n", gzipped.substr(0, gzipped.size() / 2)),
      RawSocketServer::Ending::kClose);
  ASSERT_TRUE(server.IsListening());
  const std::string page = TimedFetch(server.Url("/"));
  EXPECT_FALSE(page.empty());
  EXPECT_LT(page.size(), text.size());
  EXPECT_TRUE(text.starts_with(page));
}

TEST(FetchFaultsRawTest, ARefusedConnectionGivesNothing) {
  int closedPort = 0;
  {
    RawSocketServer closed("", RawSocketServer::Ending::kClose);
    closedPort = closed.Port();
  }
  const FetchResult result = TimedFetchResult("http://127.0.0.1:" + std::to_string(closedPort) + "/");
  EXPECT_EQ(result.body, "");
  EXPECT_EQ(result.error, FetchError::kRefused);
}

// ".invalid" is never a host name; how soon that is known depends on the
// machine's resolver, so a resolver that does not answer in time skips.
TEST(FetchFaultsRawTest, AHostThatDoesNotResolveIsADnsFailure) {
  std::string address = "http://no-such-host.invalid/";
  const FetchResult result = FetchOnce(address, WithTimeLimit(5000));
  if (result.error == FetchError::kTimeOut) GTEST_SKIP() << "the resolver did not answer: " << result.errorMessage;
  EXPECT_EQ(result.error, FetchError::kDns) << result.errorMessage;
  EXPECT_EQ(result.body, "");
}

}  // namespace

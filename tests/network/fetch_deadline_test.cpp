// The deadline of a whole fetch: a server that keeps sending, in the body or in
// the headers, never idle long enough for the idle limit, still ends the fetch
// at the deadline with "".
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "network/page_fetcher.h"
#include "tests/support/loopback_server.h"
#include "tests/support/raw_socket_server.h"
#include "tests/support/short_fetch_deadline.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kDeadline = 2s;
constexpr auto kTrickleInterval = 200ms;  // far below the 10 s idle limit
constexpr auto kHang = 30s;               // only a fetch the deadline missed takes this long

struct TimedResult {
  std::string page;
  Clock::duration took;
};

TimedResult FetchWithDefaultIdleLimit(std::string address) {
  const auto start = Clock::now();
  std::string page = FetchPage(address);
  return {std::move(page), Clock::now() - start};
}

class FetchDeadlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A byte at every interval, without end.
    server_.Routes().Get("/endless", [this](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
        return server_.SleepFor(kTrickleInterval) && sink.write("x", 1);
      });
    });
    // Twenty bytes in one second: within the deadline.
    server_.Routes().Get("/slow-but-done", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(20, "application/octet-stream",
                                    [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      const char byte = static_cast<char>('a' + offset);
                                      return server_.SleepFor(50ms) && sink.write(&byte, 1);
                                    });
    });
    ASSERT_TRUE(server_.Start());
  }

  ShortFetchDeadline deadline_{kDeadline};
  LoopbackServer server_;
};

TEST_F(FetchDeadlineTest, ABodyThatNeverEndsGivesNothingAtTheDeadline) {
  const TimedResult result = FetchWithDefaultIdleLimit(server_.Url("/endless"));
  EXPECT_EQ(result.page, "");
  EXPECT_GE(result.took, kDeadline);
  EXPECT_LT(result.took, kHang);
}

TEST_F(FetchDeadlineTest, HeadersThatNeverEndGiveNothingAtTheDeadline) {
  // A status line, then a 4-byte header line at every interval for minutes.
  std::string reply = "HTTP/1.1 200 OK\r\n";
  for (int line = 0; line < 1000; ++line) reply += "X:\r\n";
  RawSocketServer trickling(reply, RawSocketServer::Ending::kClose, RawSocketServer::Pacing{4, kTrickleInterval});
  ASSERT_TRUE(trickling.IsListening());
  const TimedResult result = FetchWithDefaultIdleLimit(trickling.Url("/"));
  EXPECT_EQ(result.page, "");
  EXPECT_GE(result.took, kDeadline);
  EXPECT_LT(result.took, kHang);
}

TEST_F(FetchDeadlineTest, ASlowPageThatEndsBeforeTheDeadlineArrivesWhole) {
  EXPECT_EQ(FetchWithDefaultIdleLimit(server_.Url("/slow-but-done")).page, "abcdefghijklmnopqrst");
}

}  // namespace

// Fetches with retries against a loopback server that answers each connection
// as a script says: the final status or error, the body, how many requests the
// fetch made, and which waits it asked for between them.
#include "network/fetch_retries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/fetch_options.h"
#include "tests/support/raw_socket_server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Ending = RawSocketServer::Ending;
using Waits = std::vector<std::chrono::milliseconds>;

constexpr int kIdleLimitMs = 300;
constexpr auto kPromptly = 30s;  // only a hang exceeds it

RawSocketServer::Reply Answer(std::string_view status, std::string_view body = "", std::string_view headers = "") {
  return {RawHttpStatusResponse(status, headers, body), Ending::kClose};
}

const RawSocketServer::Reply kArticle = Answer("200 OK", "article");

// The default policy, with each wait recorded instead of spent.
struct RecordedPolicy {
  Waits waits;
  RetryPolicy policy;
  RecordedPolicy() {
    policy.wait = [this](std::chrono::milliseconds duration, const FetchAbort*) {
      waits.push_back(duration);
      return true;
    };
  }
};

int ClosedPort() {
  const RawSocketServer closed("", Ending::kClose);
  return closed.Port();
}

TEST(FetchRetriesTest, EachStatusAndFaultEndsAsTheTableSays) {
  const struct {
    const char* name;
    std::vector<RawSocketServer::Reply> script;  // the last reply repeats
    int status;
    FetchError error;
    const char* body;
    int requests;
    int tries;
    Waits waits;
  } cases[] = {
      {"200", {kArticle}, 200, FetchError::kNone, "article", 1, 1, {}},
      {"301 to 200",
       {Answer("301 Moved Permanently", "", "Location: /moved\r\n"), kArticle},
       200,
       FetchError::kNone,
       "article",
       2,
       1,
       {}},
      {"404", {Answer("404 Not Found", "no such page")}, 404, FetchError::kNone, "no such page", 1, 1, {}},
      {"410", {Answer("410 Gone", "gone")}, 410, FetchError::kNone, "gone", 1, 1, {}},
      {"429 with Retry-After, then 200",
       {Answer("429 Too Many Requests", "slow down", "Retry-After: 7\r\n"), kArticle},
       200,
       FetchError::kNone,
       "article",
       2,
       2,
       {7s}},
      {"429 with a Retry-After beyond a minute",
       {Answer("429 Too Many Requests", "slow down", "Retry-After: 61\r\n"), kArticle},
       429,
       FetchError::kNone,
       "slow down",
       1,
       1,
       {}},
      {"500 every time", {Answer("500 Internal Server Error", "oops")}, 500, FetchError::kNone, "oops", 3, 3, {1s, 4s}},
      {"408, 502, then 504",
       {Answer("408 Request Timeout"), Answer("502 Bad Gateway"), Answer("504 Gateway Timeout")},
       504,
       FetchError::kNone,
       "",
       3,
       3,
       {1s, 4s}},
      {"503 then 200", {Answer("503 Service Unavailable"), kArticle}, 200, FetchError::kNone, "article", 2, 2, {1s}},
      {"reset then 200", {{"", Ending::kReset}, kArticle}, 200, FetchError::kNone, "article", 2, 2, {1s}},
      {"cut off in the body then 200",
       {{RawHttpResponse("", "art", 7), Ending::kClose}, kArticle},
       200,
       FetchError::kNone,
       "article",
       2,
       2,
       {1s}},
      {"time-out then 200", {{"", Ending::kHoldOpen}, kArticle}, 200, FetchError::kNone, "article", 2, 2, {1s}},
      {"time-out every time", {{"", Ending::kHoldOpen}}, 0, FetchError::kTimeOut, "", 3, 3, {1s, 4s}},
  };
  for (const auto& c : cases) {
    RawSocketServer server(c.script);
    ASSERT_TRUE(server.IsListening());
    RecordedPolicy recorded;
    std::string address = server.Url("/article");
    const FetchResult result = FetchWithRetries(address, WithTimeLimit(kIdleLimitMs), recorded.policy);
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_EQ(result.error, c.error) << c.name << ": " << result.errorMessage;
    EXPECT_EQ(result.body, c.body) << c.name;
    EXPECT_EQ(server.ConnectionCount(), c.requests) << c.name;
    EXPECT_EQ(result.tries, c.tries) << c.name;
    EXPECT_EQ(recorded.waits, c.waits) << c.name;
  }
}

TEST(FetchRetriesTest, ARefusedConnectionIsTriedThreeTimes) {
  RecordedPolicy recorded;
  std::string address = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/article";
  const FetchResult result = FetchWithRetries(address, WithTimeLimit(kIdleLimitMs), recorded.policy);
  EXPECT_EQ(result.error, FetchError::kRefused) << result.errorMessage;
  EXPECT_EQ(result.status, 0);
  EXPECT_FALSE(result.errorMessage.empty());
  EXPECT_EQ(result.tries, 3);
  EXPECT_EQ(recorded.waits, (Waits{1s, 4s}));
}

// A Retry-After given as a date is the time until that date.
TEST(FetchRetriesTest, ARetryAfterDateIsTheTimeUntilIt) {
  const std::time_t inHalfAMinute = std::time(nullptr) + 30;
  const std::tm utc = *std::gmtime(&inHalfAMinute);
  char date[64];
  std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  RawSocketServer server(
      {Answer("503 Service Unavailable", "", "Retry-After: " + std::string(date) + "\r\n"), kArticle});
  ASSERT_TRUE(server.IsListening());
  RecordedPolicy recorded;
  std::string address = server.Url("/article");
  const FetchResult result = FetchWithRetries(address, WithTimeLimit(kIdleLimitMs), recorded.policy);
  EXPECT_EQ(result.status, 200);
  ASSERT_EQ(recorded.waits.size(), 1u);
  // The second the date names may have begun before the response arrived.
  EXPECT_LE(recorded.waits[0], 30s);
  EXPECT_GE(recorded.waits[0], 20s);
}

TEST(FetchRetriesTest, AnAbortCutsAWaitShortAndEndsTheFetch) {
  RawSocketServer server({Answer("503 Service Unavailable")});
  ASSERT_TRUE(server.IsListening());
  FetchAbort abort;
  std::promise<void> waiting;
  RetryPolicy policy;
  policy.waits = {10min};
  policy.wait = [&waiting](std::chrono::milliseconds duration, const FetchAbort* fetchAbort) {
    waiting.set_value();
    return WaitUnlessAborted(duration, fetchAbort);
  };
  FetchResult result;
  std::thread fetch([&] {
    std::string address = server.Url("/article");
    result = FetchWithRetries(address, WithTimeLimit(kIdleLimitMs, &abort), policy);
  });
  ASSERT_EQ(waiting.get_future().wait_for(kPromptly), std::future_status::ready);
  const auto abortedAt = Clock::now();
  abort.Abort();
  fetch.join();
  EXPECT_LT(Clock::now() - abortedAt, kPromptly);
  EXPECT_EQ(result.error, FetchError::kAborted);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.tries, 1);
  EXPECT_EQ(server.ConnectionCount(), 1) << "no request after the abort";
}

}  // namespace

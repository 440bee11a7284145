// Fetching one web page over HTTP(S) as a GBK text.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

// Lets another thread abort the fetches that run under it. Abort() ends a fetch
// under way at once (its result is "") and makes later fetches return "" at
// once; it cannot be undone. Thread-safe.
class FetchAbort {
 public:
  FetchAbort();
  ~FetchAbort();
  FetchAbort(const FetchAbort&) = delete;
  FetchAbort& operator=(const FetchAbort&) = delete;

  void Abort();
  bool IsAborted() const;

  struct State;  // shared with the fetches under way

 private:
  std::shared_ptr<State> state_;
  friend std::string FetchPage(std::string& address, int timeLimitMs, const FetchAbort* abort);
};

inline constexpr int kFetchTimeLimitMs = 10000;

// The longest a whole fetch may take, from the start of the request to the last
// byte, redirects and headers included, however steadily bytes keep coming.
inline constexpr std::chrono::milliseconds kFetchDeadline{60000};

// Changes the deadline of the fetches that start from now on (tests shorten
// it); zero or less restores kFetchDeadline. Thread-safe.
void SetFetchDeadline(std::chrono::milliseconds deadline);

// The most of a body a fetch keeps: a longer body is read this far and its
// first kMaxPageBytes bytes are the page.
inline constexpr std::size_t kMaxPageBytes = std::size_t{64} * 1024 * 1024;

// One GET of `address`; the response body as a GBK text, whatever the status
// (an error page is a page), up to its first NUL; "" when nothing arrived.
//
// - An address holding no "http" anywhere (case ignored) gets "http://" in
//   front, one that starts with "//" gets "http:"; the completed form is
//   written back into `address`.
// - `timeLimitMs` bounds resolving and connecting, and any wait without a byte
//   while the response is awaited or read; 0 or less means kFetchTimeLimitMs.
//   The whole fetch ends at the deadline (SetFetchDeadline) whatever arrives.
//   A transfer that fails or is cut off gives "", whatever arrived before. (A
//   compressed body whose stream stops short in a transfer that completes
//   gives the text decoded before the break, as a browser shows it.)
// - A body is converted from UTF-8 when any response header mentions "utf-8",
//   or when no header names a charset and a <meta> in the first 1024 bytes
//   declares UTF-8; otherwise it is taken as GBK, byte for byte.
// - Only http and https are spoken, on redirects too: an address with another
//   scheme ("ftp://...", "file://...") gives "" at once and is left as it is.
//   Up to 10 redirects are followed; a longer chain (a loop) gives "".
std::string FetchPage(std::string& address, int timeLimitMs = kFetchTimeLimitMs, const FetchAbort* abort = nullptr);

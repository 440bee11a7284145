// Fetching one web page over HTTP(S) as a GBK text, with its status or the
// reason nothing arrived.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "address/request_address.h"
#include "network/fetch_error.h"

struct FetchOptions;
struct FetchResult;
class StandInTable;

// Lets another thread abort the fetches that run under it, and the waits
// between their tries. Abort() ends a fetch under way at once (its error is
// kAborted) and makes later fetches end at once; it cannot be undone.
// Thread-safe.
class FetchAbort {
 public:
  FetchAbort();
  ~FetchAbort();
  FetchAbort(const FetchAbort&) = delete;
  FetchAbort& operator=(const FetchAbort&) = delete;

  void Abort();
  bool IsAborted() const;
  // Waits `duration` or until Abort(); true when the whole time passed.
  bool WaitFor(std::chrono::milliseconds duration) const;

  struct State;  // shared with the fetches under way

 private:
  std::shared_ptr<State> state_;
  friend FetchResult FetchOnce(std::string& address, const FetchOptions& options);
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

// The user agent sent when none is given: a desktop browser's.
inline constexpr char kDefaultUserAgent[] =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:115.0) Gecko/20100101 Firefox/115.0";

struct FetchOptions {
  // Bounds resolving and connecting, and any wait without a byte while the
  // response is awaited or read; 0 or less means kFetchTimeLimitMs.
  int timeLimitMs = kFetchTimeLimitMs;
  // Sent as the User-Agent header; "" means kDefaultUserAgent. Control bytes
  // (a line break would start a header of its own) are sent as spaces.
  std::string userAgent;
  const FetchAbort* abort = nullptr;  // may be null
  // May be null. When given, a page converted from UTF-8 keeps each character
  // GBK lacks as a stand-in of this table instead of "?" (text/stand_in_table.h);
  // the table grows with every page fetched under it.
  StandInTable* standIns = nullptr;
  // The charset of the page the address was read from: the characters of its
  // query are requested in it, as a browser does (RequestAddress).
  LinkCharset linkPageCharset = LinkCharset::gbk;
};

// What one fetch brought. Exactly one of `status` and `error` tells the
// outcome: a response arrived whole (status > 0, error kNone), or nothing
// usable did (status 0, body "", error says why).
struct FetchResult {
  int status = 0;  // of the final response, after redirects
  std::string body;
  FetchError error = FetchError::kNone;
  std::string errorMessage;  // libcurl's own words, or which limit ended the fetch
  // The final response's Retry-After, when it gave one that could be read:
  // seconds from when it arrived (a date already past gives zero).
  std::optional<std::chrono::seconds> retryAfter;
  // The longest Retry-After the retries wait for, when `retryAfter` was beyond
  // it and the failure stood without waiting (FetchWithRetries); zero otherwise.
  std::chrono::seconds retryAfterLimit{0};
  int tries = 1;  // how many requests the result took (FetchWithRetries)
  // What the body was read as: converted from UTF-8, or taken as GBK. The
  // links it holds are requested in it (FetchOptions::linkPageCharset).
  LinkCharset charset = LinkCharset::gbk;

  // A response with a 2xx status arrived.
  bool Succeeded() const { return error == FetchError::kNone && status >= 200 && status < 300; }
};

// One GET of `address`: the final response's status and body as a GBK text,
// whatever the status (an error page is a page), up to its first NUL.
//
// - The request line holds the bytes a browser sends for the address read on
//   a page in options.linkPageCharset (RequestAddress): "&quot;" as '"',
//   characters beyond ASCII as UTF-8, in the query as that charset.
// - An address holding no "http" anywhere (case ignored) gets "http://" in
//   front, one that starts with "//" gets "http:"; the completed form is
//   written back into `address`.
// - The whole fetch ends at the deadline (SetFetchDeadline) whatever arrives.
//   A transfer that fails or is cut off gives no body, whatever arrived
//   before. (A compressed body whose stream stops short in a transfer that
//   completes gives the text decoded before the break, as a browser shows it.)
// - A body is converted from UTF-8 when any response header mentions "utf-8",
//   or when no header names a charset and a <meta> in the first 1024 bytes
//   declares UTF-8 (the characters GBK lacks as "?", or as stand-ins of
//   options.standIns); otherwise it is taken as GBK, byte for byte.
// - Only http and https are spoken, on redirects too: an address with another
//   scheme ("ftp://...", "file://...") ends at once as kNotHttp and is left as
//   it is. Up to 10 redirects are followed; a longer chain (a loop) is
//   kTooManyRedirects.
FetchResult FetchOnce(std::string& address, const FetchOptions& options = {});

// The body of FetchOnce with the default user agent: "" when nothing arrived.
std::string FetchPage(std::string& address, int timeLimitMs = kFetchTimeLimitMs, const FetchAbort* abort = nullptr);

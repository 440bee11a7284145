#include "network/page_fetcher.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string_view>

#include "address/curl_url.h"
#include "address/web_address.h"
#include "network/charset_detection.h"
#include "text/ascii.h"
#include "text/gbk_codec.h"
#include "text/text_primitives.h"

// The abort flag, the multi handles of the fetches under way, so that Abort()
// can wake each of them out of its poll, and the signal that ends waits.
struct FetchAbort::State {
  std::atomic<bool> aborted{false};
  std::mutex mutex;
  std::set<CURLM*> activeTransfers;
  std::condition_variable abortedSignal;
};

FetchAbort::FetchAbort() : state_(std::make_shared<State>()) {}

FetchAbort::~FetchAbort() = default;

void FetchAbort::Abort() {
  const std::lock_guard lock(state_->mutex);
  state_->aborted = true;
  for (CURLM* multi : state_->activeTransfers) curl_multi_wakeup(multi);
  state_->abortedSignal.notify_all();
}

bool FetchAbort::IsAborted() const { return state_->aborted; }

bool FetchAbort::WaitFor(std::chrono::milliseconds duration) const {
  std::unique_lock lock(state_->mutex);
  return !state_->abortedSignal.wait_for(lock, duration, [this] { return state_->aborted.load(); });
}

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<std::chrono::milliseconds::rep> deadlineMs{kFetchDeadline.count()};

constexpr long kMaxRedirects = 10;
// The longest single wait in the transfer loop; an abort wakes it earlier.
constexpr std::chrono::milliseconds kPollSlice{50};

// libcurl's process-wide set-up, done once by whichever fetch comes first. It
// is never undone: the library stays usable until the process ends.
bool CurlReady() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ready;
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;

// The user agent as a header value: no byte of it can end the header line.
std::string HeaderSafeUserAgent(std::string_view userAgent) {
  std::string value(userAgent.empty() ? std::string_view(kDefaultUserAgent) : userAgent);
  std::replace_if(
      value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
  return value;
}

// What the callbacks collect while one fetch runs.
struct Reception {
  std::string headers;             // the header lines of the latest response
  std::string body;                // the body up to its first NUL, at most kMaxPageBytes
  bool bodyComplete = false;       // a NUL or the size cap ended the body before the transfer did
  bool outOfMemory = false;        // the body could not be held
  Clock::time_point lastActivity;  // of the latest byte, header line or connection
  char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* user) {
  auto& reception = *static_cast<Reception*>(user);
  const std::string_view line(data, size * count);
  reception.lastActivity = Clock::now();
  try {
    // Each redirect hop brings its own status line and headers; only the
    // final response's headers describe the body.
    if (line.starts_with("HTTP/")) reception.headers.clear();
    reception.headers.append(line);
  } catch (...) {
    return 0;
  }
  return line.size();
}

std::size_t OnBodyBytes(char* data, std::size_t size, std::size_t count, void* user) {
  auto& reception = *static_cast<Reception*>(user);
  const std::size_t received = size * count;
  std::string_view kept(data, received);
  // Nothing after a NUL or beyond the cap becomes text: stop reading there.
  if (const std::size_t nul = kept.find('\0'); nul != std::string_view::npos) {
    kept = kept.substr(0, nul);
    reception.bodyComplete = true;
  }
  if (const std::size_t room = kMaxPageBytes - reception.body.size(); kept.size() > room) {
    kept = kept.substr(0, room);
    reception.bodyComplete = true;
  }
  try {
    reception.body.append(kept);
  } catch (...) {
    reception.bodyComplete = false;
    reception.outOfMemory = true;
    return 0;
  }
  // A short count ends the transfer with CURLE_WRITE_ERROR.
  return reception.bodyComplete ? 0 : received;
}

// Called once a connection is ready, before the request goes out (on every
// redirect hop): the wait for the response starts here.
int OnConnectionReady(void* user, char*, char*, int, int) {
  static_cast<Reception*>(user)->lastActivity = Clock::now();
  return CURL_PREREQFUNC_OK;
}

EasyHandle MakeRequest(CURLU* url, Reception& reception, int timeLimitMs, const std::string& userAgent) {
  EasyHandle easy(curl_easy_init());
  if (!easy) return nullptr;
  CURL* h = easy.get();
  const bool configured =
      curl_easy_setopt(h, CURLOPT_CURLU, url) == CURLE_OK &&
      curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
      curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
      curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
      curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
      curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK &&
      // Windows' TLS asks a certificate's revocation servers on each connection and refuses it when they
      // cannot be reached (often so behind company firewalls). As in browsers, a revocation that cannot be
      // checked lets the fetch go on; a certificate known to be revoked still fails it. Other TLS libraries
      // ignore the option.
      curl_easy_setopt(h, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_REVOKE_BEST_EFFORT)) == CURLE_OK &&
      curl_easy_setopt(h, CURLOPT_USERAGENT, userAgent.c_str()) == CURLE_OK &&
      curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
      curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeLimitMs)) == CURLE_OK &&
      // Ending a fetch (time limit, abort) while a name lookup hangs would
      // otherwise wait for the lookup; its thread now ends and cleans up on its own.
      curl_easy_setopt(h, CURLOPT_QUICK_EXIT, 1L) == CURLE_OK &&
      curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeaderLine) == CURLE_OK &&
      curl_easy_setopt(h, CURLOPT_HEADERDATA, &reception) == CURLE_OK &&
      curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBodyBytes) == CURLE_OK &&
      curl_easy_setopt(h, CURLOPT_WRITEDATA, &reception) == CURLE_OK &&
      curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, OnConnectionReady) == CURLE_OK &&
      curl_easy_setopt(h, CURLOPT_PREREQDATA, &reception) == CURLE_OK &&
      curl_easy_setopt(h, CURLOPT_ERRORBUFFER, reception.errorText) == CURLE_OK;
  return configured ? std::move(easy) : nullptr;
}

// Keeps an easy handle in a multi handle for one scope.
class AddedTransfer {
 public:
  AddedTransfer(CURLM* multi, CURL* easy) : multi_(multi), easy_(easy) {
    added_ = curl_multi_add_handle(multi, easy) == CURLM_OK;
  }
  ~AddedTransfer() {
    if (added_) curl_multi_remove_handle(multi_, easy_);
  }
  AddedTransfer(const AddedTransfer&) = delete;
  AddedTransfer& operator=(const AddedTransfer&) = delete;
  bool Added() const { return added_; }

 private:
  CURLM* multi_;
  CURL* easy_;
  bool added_;
};

// Lists a multi handle with an abort state for one scope, so Abort() can wake it.
class AbortRegistration {
 public:
  AbortRegistration(FetchAbort::State* state, CURLM* multi) : state_(state), multi_(multi) {
    if (!state_) return;
    const std::lock_guard lock(state_->mutex);
    state_->activeTransfers.insert(multi_);
  }
  ~AbortRegistration() {
    if (!state_) return;
    const std::lock_guard lock(state_->mutex);
    state_->activeTransfers.erase(multi_);
  }
  AbortRegistration(const AbortRegistration&) = delete;
  AbortRegistration& operator=(const AbortRegistration&) = delete;

 private:
  FetchAbort::State* state_;
  CURLM* multi_;
};

// How a transfer ended: kNone when the body in the reception is the whole text.
struct TransferEnd {
  FetchError error = FetchError::kNone;
  std::string message;
};

TransferEnd Failure(FetchError error, std::string message) { return {error, std::move(message)}; }

// The address the Location header of `headers` names; "" when there is none.
std::string_view RedirectTarget(std::string_view headers) {
  while (!headers.empty()) {
    const std::size_t end = std::min(headers.find('\n'), headers.size());
    std::string_view line = headers.substr(0, end);
    headers.remove_prefix(std::min(end + 1, headers.size()));
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || !EqualsIgnoringAsciiCase(line.substr(0, colon), "location")) continue;
    line.remove_prefix(colon + 1);
    while (!line.empty() && IsAsciiSpace(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsAsciiSpace(line.back())) line.remove_suffix(1);
    return line;
  }
  return {};
}

// The kind and words of the error libcurl ended the transfer with.
TransferEnd CurlFailure(CURL* easy, CURLcode code, const Reception& reception) {
  if (reception.outOfMemory) return Failure(FetchError::kTooLarge, "The body could not be held in memory");
  const char* effectiveUrl = nullptr;
  curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effectiveUrl);
  // A libcurl that speaks HTTP alone (the Windows build's) stops at a redirect
  // to another scheme before following it: the redirect names the scheme.
  const bool foreignScheme =
      (effectiveUrl && HasForeignScheme(effectiveUrl)) || HasForeignScheme(RedirectTarget(reception.headers));
  const std::string_view message = reception.errorText[0] ? reception.errorText : curl_easy_strerror(code);
  return Failure(FetchErrorFromCurl(code, foreignScheme), std::string(message));
}

// Runs the transfer until it ends, goes `timeLimit` without a byte, reaches
// `deadline`, or is aborted.
TransferEnd Transfer(CURLM* multi, CURL* easy, Reception& reception, std::chrono::milliseconds timeLimit,
                     Clock::time_point deadline, const FetchAbort::State* abortState) {
  curl_off_t bodyBytesSeen = 0;
  reception.lastActivity = Clock::now();
  while (true) {
    int running = 0;
    if (const CURLMcode code = curl_multi_perform(multi, &running); code != CURLM_OK) {
      return Failure(FetchError::kOther, curl_multi_strerror(code));
    }
    if (running == 0) break;
    if (abortState && abortState->aborted) return Failure(FetchError::kAborted, "Aborted");

    // Body bytes count as they arrive, before decoding: compressed bytes may
    // arrive for a while before a decoded one reaches the body callback.
    curl_off_t bodyBytes = 0;
    if (curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &bodyBytes) == CURLE_OK && bodyBytes != bodyBytesSeen) {
      bodyBytesSeen = bodyBytes;
      reception.lastActivity = Clock::now();
    }
    const auto now = Clock::now();
    const auto idle = now - reception.lastActivity;
    if (idle >= timeLimit) {
      return Failure(FetchError::kTimeOut, "No data for " + std::to_string(timeLimit.count()) + " ms");
    }
    if (now >= deadline) {
      return Failure(FetchError::kTimeOut, "Deadline of " + std::to_string(deadlineMs.load()) + " ms reached");
    }
    const auto wait = std::min({kPollSlice, std::chrono::ceil<std::chrono::milliseconds>(timeLimit - idle),
                                std::chrono::ceil<std::chrono::milliseconds>(deadline - now)});
    if (const CURLMcode code = curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
        code != CURLM_OK) {
      return Failure(FetchError::kOther, curl_multi_strerror(code));
    }
  }

  CURLcode result = CURLE_FAILED_INIT;
  int pending = 0;
  while (const CURLMsg* message = curl_multi_info_read(multi, &pending)) {
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  }
  if (result == CURLE_OK || (result == CURLE_WRITE_ERROR && reception.bodyComplete)) return {};
  return CurlFailure(easy, result, reception);
}

// UTF-8 is recognised by any header that mentions it, or, when no header names
// a charset at all, by the page's own <meta> declaration.
bool IsUtf8Page(std::string_view headers, std::string_view body) {
  if (FindText(headers, "utf-8", 1, false) != -1) return true;
  return !HeadersNameCharset(headers) && IsUtf8Label(MetaCharset(body));
}

FetchResult Failed(FetchError error, std::string message) {
  FetchResult result;
  result.error = error;
  result.errorMessage = std::move(message);
  return result;
}

// The page as a GBK text: converted when it is UTF-8, with stand-ins when a
// table is given.
std::string PageText(bool utf8, std::string&& body, StandInTable* standIns) {
  if (!utf8) return std::move(body);
  return standIns != nullptr ? Utf8ToGbk(body, *standIns) : Utf8ToGbk(body);
}

FetchResult Fetch(std::string_view address, int timeLimitMs, const std::string& userAgent,
                  FetchAbort::State* abortState, StandInTable* standIns, LinkCharset linkPageCharset) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(deadlineMs.load());
  // An address without a scheme is requested as http, never under a scheme
  // libcurl would guess from the host name.
  const CurlUrl url = ReadWebUrl(RequestAddress(address, linkPageCharset), 0);
  if (!url) return Failed(FetchError::kOther, "Malformed address");
  Reception reception;
  const EasyHandle easy = MakeRequest(url.get(), reception, timeLimitMs, userAgent);
  const MultiHandle multi(curl_multi_init());
  if (!easy || !multi) return Failed(FetchError::kOther, "The request could not be set up");
  const AddedTransfer added(multi.get(), easy.get());
  if (!added.Added()) return Failed(FetchError::kOther, "The request could not be set up");
  const AbortRegistration registration(abortState, multi.get());
  TransferEnd end =
      Transfer(multi.get(), easy.get(), reception, std::chrono::milliseconds(timeLimitMs), deadline, abortState);
  if (end.error != FetchError::kNone) return Failed(end.error, std::move(end.message));

  FetchResult result;
  long status = 0;
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
  result.status = static_cast<int>(status);
  curl_off_t retryAfter = 0;
  if (curl_easy_getinfo(easy.get(), CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK && retryAfter > 0) {
    result.retryAfter = std::chrono::seconds(retryAfter);
  }
  const bool utf8 = IsUtf8Page(reception.headers, reception.body);
  result.charset = utf8 ? LinkCharset::utf8 : LinkCharset::gbk;
  result.body = PageText(utf8, std::move(reception.body), standIns);
  return result;
}

}  // namespace

void SetFetchDeadline(std::chrono::milliseconds deadline) {
  deadlineMs = (deadline.count() > 0 ? deadline : kFetchDeadline).count();
}

FetchResult FetchOnce(std::string& address, const FetchOptions& options) {
  try {
    // Keeps the abort state alive for this fetch even if its owner goes first.
    const std::shared_ptr<FetchAbort::State> abortState = options.abort ? options.abort->state_ : nullptr;
    if (abortState && abortState->aborted) return Failed(FetchError::kAborted, "Aborted");
    if (HasForeignScheme(address)) {
      return Failed(FetchError::kNotHttp,
                    "Scheme \"" + std::string(WrittenScheme(address)) + "\" is not http or https");
    }
    if (!CurlReady()) return Failed(FetchError::kOther, "libcurl could not be set up");
    address = CompletedAddress(address);
    return Fetch(address, options.timeLimitMs > 0 ? options.timeLimitMs : kFetchTimeLimitMs,
                 HeaderSafeUserAgent(options.userAgent), abortState.get(), options.standIns, options.linkPageCharset);
  } catch (const std::bad_alloc&) {
    return Failed(FetchError::kTooLarge, "Out of memory");
  } catch (...) {
    return Failed(FetchError::kOther, "Unexpected failure");
  }
}

std::string FetchPage(std::string& address, int timeLimitMs, const FetchAbort* abort) {
  return FetchOnce(address, {.timeLimitMs = timeLimitMs, .userAgent = {}, .abort = abort}).body;
}

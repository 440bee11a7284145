/*
 * Turns a fetch result into an ArticleFailure, and an ArticleFailure into a UTF-8 message built
 * from wordings. The message is the main reason chosen by the failure's kind, then a note on a
 * server wait beyond the limit, then the count of tries. FetchFailureText chains the two steps for
 * a fetch.
 */
#include "run/failure_reason.h"

#include <string>

#include "run/wordings.h"

namespace {

// Each named network error has its own fixed wording; kNone and kOther fall through to failOther
// with the detail text filled in.
std::string NetworkFailureText(FetchError error, std::string_view detail) {
  switch (error) {
    case FetchError::kTimeOut:
      return std::string(WordingUtf8(Wording::failTimeOut));
    case FetchError::kDns:
      return std::string(WordingUtf8(Wording::failDns));
    case FetchError::kRefused:
      return std::string(WordingUtf8(Wording::failRefused));
    case FetchError::kReset:
      return std::string(WordingUtf8(Wording::failReset));
    case FetchError::kTls:
      return std::string(WordingUtf8(Wording::failTls));
    case FetchError::kAborted:
      return std::string(WordingUtf8(Wording::failAborted));
    case FetchError::kTooLarge:
      return std::string(WordingUtf8(Wording::failTooLarge));
    case FetchError::kNotHttp:
      return std::string(WordingUtf8(Wording::failNotHttp));
    case FetchError::kTooManyRedirects:
      return std::string(WordingUtf8(Wording::failTooManyRedirects));
    case FetchError::kNone:
    case FetchError::kOther:
      break;
  }
  return WordingFilled(Wording::failOther, {detail});
}

}  // namespace

ArticleFailure FetchFailure(const FetchResult& result) {
  ArticleFailure failure;
  failure.kind = ArticleFailureKind::fetchFailed;
  // The status is kept only when the fetch had no error; with an error httpStatus is 0, so
  // FailureText picks the network wording.
  failure.httpStatus = result.error == FetchError::kNone ? result.status : 0;
  failure.fetchError = result.error;
  failure.tries = result.tries;
  failure.detail = result.errorMessage;
  // The server's wait is recorded only when a limit was set and the server gave a value.
  if (result.retryAfterLimit.count() > 0 && result.retryAfter) {
    failure.retryAfterSeconds = result.retryAfter->count();
    failure.retryAfterLimitSeconds = result.retryAfterLimit.count();
  }
  return failure;
}

std::string FetchFailureText(const FetchResult& result) { return FailureText(FetchFailure(result)); }

std::string FailureText(const ArticleFailure& failure, std::string_view title) {
  std::string text;
  switch (failure.kind) {
    case ArticleFailureKind::fetchFailed:
      // A status above 0, such as 404, gives the HTTP status wording; a status of 0 gives the
      // network error wording.
      text = failure.httpStatus > 0 ? WordingFilled(Wording::failHttpStatus, {std::to_string(failure.httpStatus)})
                                    : NetworkFailureText(failure.fetchError, failure.detail);
      break;
    case ArticleFailureKind::titleOrBodyNotFound:
      // An empty title means the title was not found; a title that was found means the body was
      // not.
      text = WordingUtf8(title.empty() ? Wording::failTitleNotFound : Wording::failBodyNotFound);
      break;
    case ArticleFailureKind::fileNotWritten:
      text = WordingFilled(Wording::failFileNotWritten, {failure.detail});
      break;
  }
  // A recorded wait of 0 seconds adds no note.
  if (failure.retryAfterSeconds > 0) {
    text += WordingFilled(Wording::failRetryAfterBeyondLimit,
                          {std::to_string(failure.retryAfterSeconds), std::to_string(failure.retryAfterLimitSeconds)});
  }
  // A single try adds nothing, while 3 tries append the failTries wording filled with "3".
  if (failure.tries > 1) text += WordingFilled(Wording::failTries, {std::to_string(failure.tries)});
  return text;
}

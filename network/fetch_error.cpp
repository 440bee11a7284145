/*
 * Sorts libcurl's transfer codes into the FetchError kinds a log line names, and says which kinds
 * deserve another try. Each family of codes (name lookup, a broken connection, TLS) collapses into
 * one kind, and any code not listed becomes kOther. The two address-format codes split on whether
 * the transfer reached a scheme other than http(s).
 */
#include "network/fetch_error.h"

#include <curl/curl.h>

FetchError FetchErrorFromCurl(int curlCode, bool reachedForeignScheme) {
  switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OK:
      return FetchError::kNone;
    case CURLE_OPERATION_TIMEDOUT:
      return FetchError::kTimeOut;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return FetchError::kDns;
    case CURLE_COULDNT_CONNECT:
      return FetchError::kRefused;
    // Every way a connection breaks after it was made counts as kReset, including HTTP/2 stream
    // errors and a body cut short, so IsTransient retries it.
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return FetchError::kReset;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED:
      return FetchError::kTls;
    case CURLE_FILESIZE_EXCEEDED:
      return FetchError::kTooLarge;
    case CURLE_TOO_MANY_REDIRECTS:
      return FetchError::kTooManyRedirects;
    case CURLE_UNSUPPORTED_PROTOCOL:
      // Also what a reply without an HTTP status line gives.
    case CURLE_URL_MALFORMAT:
      // What a libcurl that speaks HTTP alone gives for a redirect to an
      // address of another scheme, which it cannot read.
      return reachedForeignScheme ? FetchError::kNotHttp : FetchError::kOther;
    default:
      return FetchError::kOther;
  }
}

// Only these three kinds count: a DNS, TLS, size, redirect or aborted failure is returned by
// FetchWithRetries without another try.
bool IsTransient(FetchError error) {
  return error == FetchError::kTimeOut || error == FetchError::kRefused || error == FetchError::kReset;
}

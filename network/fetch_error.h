// Why a fetch brought no response: the kinds a log line can name, told from
// libcurl's error codes.
#pragma once

enum class FetchError {
  kNone,              // a whole response arrived; its status says the rest
  kTimeOut,           // connecting, a silence past the idle limit, or the deadline
  kDns,               // the host name could not be resolved
  kRefused,           // the connection was refused or could not be made
  kReset,             // the connection was reset or closed before the response was whole
  kTls,               // the TLS handshake or the certificate failed
  kAborted,           // FetchAbort::Abort() ended it
  kTooLarge,          // the response could not be held
  kNotHttp,           // the address, or a redirect, names a scheme other than http(s)
  kTooManyRedirects,  // more than ten redirects in a row (a loop)
  kOther,             // anything else: a malformed address, a reply that is not HTTP, a corrupt encoding
};

// The kind of a libcurl transfer error (a CURLcode); `reachedForeignScheme`
// tells that the transfer ended at, or was redirected to, an address whose
// scheme is not http(s).
FetchError FetchErrorFromCurl(int curlCode, bool reachedForeignScheme);

// True for the failures that may pass by themselves: worth another try.
bool IsTransient(FetchError error);

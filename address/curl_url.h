// libcurl's URL handle, for this folder and for the fetch that requests with
// it: every address is read through ReadUrl, so each reads one without a
// scheme the same way.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>
#include <string_view>

struct CurlUrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;

// `address` as libcurl reads it under `flags` (CURLU_*), completed first: one
// that names no scheme ("host/x", "//host/x") is read as http. Null when it
// cannot be read, or when its scheme is followed by no host ("http:///x",
// which libcurl would read as the host "x").
CurlUrl ReadUrl(std::string_view address, unsigned flags);

// `address` read as a web address (web_address.h): spaces, control bytes and
// bytes beyond ASCII percent-encoded first, any well-formed scheme accepted,
// `flags` added. Without CURLU_PATH_AS_IS, "." and ".." segments are removed
// as libcurl sends them; a request is made with this handle (CURLOPT_CURLU).
// Null when it cannot be read or names no host.
CurlUrl ReadWebUrl(std::string_view address, unsigned flags);

// One part of a read address; "" when it has none.
std::string UrlPart(const CurlUrl& url, CURLUPart part);

#include "network/address_resolution.h"

#include <curl/curl.h>

#include <memory>

namespace {

struct UrlHandleDeleter {
  void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

bool IsHttp(const char* scheme) {
  return scheme != nullptr && (std::string_view(scheme) == "http" || std::string_view(scheme) == "https");
}

}  // namespace

std::string ResolvedAddress(std::string_view pageAddress, std::string_view href) {
  const std::unique_ptr<CURLU, UrlHandleDeleter> url(curl_url());
  if (!url) return {};
  // Page addresses may hold spaces or bytes beyond ASCII as the site wrote
  // them; they are kept as written rather than refused.
  constexpr unsigned kFlags = CURLU_ALLOW_SPACE;
  const std::string page(pageAddress);
  const std::string link(href);
  // An empty href or a bare fragment leads to the page itself (libcurl would
  // take the page's folder).
  const bool samePage = link.empty() || link.front() == '#';
  if (curl_url_set(url.get(), CURLUPART_URL, page.c_str(), kFlags) != CURLUE_OK ||
      (!samePage && curl_url_set(url.get(), CURLUPART_URL, link.c_str(), kFlags) != CURLUE_OK) ||
      curl_url_set(url.get(), CURLUPART_FRAGMENT, nullptr, 0) != CURLUE_OK) {
    return {};
  }
  char* scheme = nullptr;
  const bool http = curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && IsHttp(scheme);
  curl_free(scheme);
  if (!http) return {};
  char* resolved = nullptr;
  if (curl_url_get(url.get(), CURLUPART_URL, &resolved, 0) != CURLUE_OK) return {};
  std::string address(resolved);
  curl_free(resolved);
  return address;
}

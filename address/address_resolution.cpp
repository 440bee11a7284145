#include "address/address_resolution.h"

#include "address/curl_url.h"
#include "address/web_address.h"

std::string ResolvedAddress(std::string_view pageAddress, std::string_view href) {
  // Page addresses may hold spaces or bytes beyond ASCII as the site wrote
  // them; they are kept as written rather than refused.
  constexpr unsigned kFlags = CURLU_ALLOW_SPACE;
  const CurlUrl url = ReadUrl(pageAddress, kFlags);
  if (!url) return {};
  const std::string link(href);
  // An empty href or a bare fragment leads to the page itself (libcurl would
  // take the page's folder).
  const bool samePage = link.empty() || link.front() == '#';
  if ((!samePage && curl_url_set(url.get(), CURLUPART_URL, link.c_str(), kFlags) != CURLUE_OK) ||
      curl_url_set(url.get(), CURLUPART_FRAGMENT, nullptr, 0) != CURLUE_OK) {
    return {};
  }
  if (!IsWebScheme(UrlPart(url, CURLUPART_SCHEME))) return {};
  return UrlPart(url, CURLUPART_URL);
}

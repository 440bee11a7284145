/*
 * Turns address text into libcurl URL handles. ReadUrl puts http in front of an address that names
 * no scheme. ReadWebUrl percent-encodes unsafe bytes first and demands a host. UrlPart copies out
 * one part.
 */
#include "address/curl_url.h"

#include "address/percent_encoding.h"
#include "address/web_address.h"

CurlUrl ReadUrl(std::string_view address, unsigned flags) {
  std::string text;
  if (const std::string_view scheme = WrittenScheme(address); !scheme.empty()) {
    const std::string_view afterScheme = address.substr(scheme.size() + 3);
    if (afterScheme.empty() || afterScheme.find_first_of("/?#") == 0) return nullptr;
    text = address;
  } else {
    text = (address.starts_with("//") ? "http:" : "http://") + std::string(address);
  }
  CurlUrl url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), flags) != CURLUE_OK) return nullptr;
  return url;
}

CurlUrl ReadWebUrl(std::string_view address, unsigned flags) {
  CurlUrl url = ReadUrl(PercentEncodedUnsafeBytes(address), CURLU_NON_SUPPORT_SCHEME | flags);
  if (!url || UrlPart(url, CURLUPART_HOST).empty()) return nullptr;
  return url;
}

std::string UrlPart(const CurlUrl& url, CURLUPart part) {
  char* value = nullptr;
  if (curl_url_get(url.get(), part, &value, 0) != CURLUE_OK || value == nullptr) return {};
  std::string text(value);
  curl_free(value);
  return text;
}

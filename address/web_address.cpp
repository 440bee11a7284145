#include "address/web_address.h"

#include <algorithm>

#include "address/curl_url.h"
#include "text/ascii.h"
#include "text/text_primitives.h"

namespace {

bool IsSchemeChar(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.'; }

// Whether `text` holds "http" anywhere, in any letter case (a GBK text: never
// inside a two-byte character).
bool HoldsHttp(std::string_view text) { return FindText(text, "http", 1, false) != -1; }

}  // namespace

std::string_view WrittenScheme(std::string_view address) {
  const std::size_t separator = address.find("://");
  // A "://" at the very start leaves an empty scheme, so "://h" names none.
  if (separator == std::string_view::npos || separator == 0) return {};
  const std::string_view scheme = address.substr(0, separator);
  const bool wellFormed = IsAsciiLetter(scheme.front()) && std::all_of(scheme.begin(), scheme.end(), IsSchemeChar);
  return wellFormed ? scheme : std::string_view{};
}

bool IsWebScheme(std::string_view scheme) {
  return EqualsIgnoringAsciiCase(scheme, "http") || EqualsIgnoringAsciiCase(scheme, "https");
}

bool HasForeignScheme(std::string_view address) {
  const std::string_view scheme = WrittenScheme(address);
  return !scheme.empty() && !IsWebScheme(scheme);
}

std::string CompletedAddress(std::string_view address) {
  if (address.starts_with("//")) return "http:" + std::string(address);
  if (!WrittenScheme(address).empty() || HoldsHttp(address)) return std::string(address);
  return "http://" + std::string(address);
}

std::optional<WebAddress> ParseWebAddress(std::string_view address) {
  const CurlUrl url = ReadWebUrl(address, CURLU_PATH_AS_IS);
  if (!url) return std::nullopt;
  WebAddress parts;
  parts.scheme = UrlPart(url, CURLUPART_SCHEME);
  parts.host = UrlPart(url, CURLUPART_HOST);
  parts.port = UrlPart(url, CURLUPART_PORT);
  parts.path = UrlPart(url, CURLUPART_PATH);
  parts.query = UrlPart(url, CURLUPART_QUERY);
  return parts;
}

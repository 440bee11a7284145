#include "pipeline/link_extraction.h"

#include <algorithm>

#include "address/web_address.h"
#include "pipeline/listing_address.h"
#include "pipeline/marker_cutting.h"
#include "text/ascii.h"
#include "text/text_primitives.h"

namespace {

// The one-byte letters A-Z lowered; bytes of two-byte characters stay.
std::string LowerAscii(std::string_view text) {
  std::string lowered(text);
  for (std::size_t i = 0; i < lowered.size(); i += CharLengthAt(lowered, i)) {
    lowered[i] = AsciiLower(lowered[i]);
  }
  return lowered;
}

bool Contains(std::string_view text, std::string_view sought) { return FindText(text, sought, 1, true) != -1; }

bool LinesTake(const std::string& link, const TextList& excludes, const TextList& includes) {
  return std::none_of(excludes.begin(), excludes.end(), [&](const std::string& e) { return Contains(link, e); }) &&
         std::all_of(includes.begin(), includes.end(), [&](const std::string& i) { return Contains(link, i); });
}

}  // namespace

std::string HostOfUrl(std::string_view address, bool keepPort) {
  std::string url = LowerAscii(address);
  if (url.empty() || url.back() != '/') url += '/';  // a host-only address still ends its host with "/"
  if (url.starts_with("https://")) {
    url = CutBetween(url, "https://", "/");
  } else {
    if (!Contains(url, "http://")) url = "http://" + url;
    url = CutBetween(url, "http://", "/");
  }
  if (!keepPort) url = url.substr(0, url.find(':'));
  return url;
}

std::string SchemeOfUrl(std::string_view address, std::string_view marker, int start, bool caseSensitive) {
  const int at = FindText(address, marker, std::max(start, 1), caseSensitive);
  return at == -1 ? std::string() : std::string(address.substr(0, static_cast<std::size_t>(at) - 1));
}

bool LinkLinesTake(std::string_view link, std::string_view excludeLines, std::string_view includeLines) {
  return LinesTake(std::string(link), SplitLines(excludeLines), SplitLines(includeLines));
}

void ExtractLinks(std::string_view urlTemplate, std::string_view region, std::string_view linkPrefix,
                  std::string_view linkSuffix, std::string_view excludeLines, std::string_view includeLines,
                  TextList& output) {
  // The template read as the fetcher reads the listing's address: "//host/..."
  // is an http address like any other without a scheme.
  const std::string listingTemplate = CompletedAddress(ListingTemplate(urlTemplate));
  const std::string host = HostOfUrl(listingTemplate, true);
  const std::string scheme = SchemeOfUrl(listingTemplate, "://", 1, true);
  const std::string schemePrefix = scheme.empty() ? std::string("http://") : scheme + "://";
  const TextList cuts = CutAllBetween(region, linkPrefix, linkSuffix, true);
  const TextList excludes = SplitLines(excludeLines);
  const TextList includes = SplitLines(includeLines);
  output.clear();  // only now: the inputs may be views into the old list
  for (const std::string& cut : cuts) {
    // A link that names the listing host anywhere stays as cut; any other is
    // taken as site-relative and joined to the host root.
    std::string link =
        FindText(cut, host, 1, false) != -1 ? cut : schemePrefix + host + ReplaceAll("/" + cut, "//", "/", true);
    if (LinesTake(link, excludes, includes)) output.push_back(std::move(link));
  }
}

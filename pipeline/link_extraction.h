// Step 3: the article addresses of a listing page's link region.
#pragma once

#include <string>
#include <string_view>

#include "text/gbk_text.h"

// Cuts every piece between `linkPrefix` and `linkSuffix` out of `region`, makes
// each piece that does not hold the template's host (case ignored) an address
// on that host, and keeps those that hold none of the exclude lines and all of
// the include lines. `output` is emptied, then filled in region order.
void ExtractLinks(std::string_view urlTemplate, std::string_view region, std::string_view linkPrefix,
                  std::string_view linkSuffix, std::string_view excludeLines, std::string_view includeLines,
                  TextList& output);

// Whether step ③'s lines take a link: it holds none of the exclude lines and
// all of the include lines.
bool LinkLinesTake(std::string_view link, std::string_view excludeLines, std::string_view includeLines);

// The lower-cased host of an address, between the scheme and the first "/";
// with `keepPort` a port stays attached.
std::string HostOfUrl(std::string_view address, bool keepPort);

// The part of `address` left of the first `marker` found from `start` (values
// below 1 count as 1), or "" when the marker does not occur.
std::string SchemeOfUrl(std::string_view address, std::string_view marker, int start, bool caseSensitive);

// The bytes a browser requests for a link: what an address text (GBK, as the
// page's link holds it, the log shows it and the store records it) becomes on
// the request line.
#pragma once

#include <string>
#include <string_view>

// The charset of the page a link was read from, which a browser uses to encode
// the characters of the link's query.
enum class LinkCharset { gbk, utf8 };

// The address a browser requests for `linkGbk` read on a page in `charset`:
// its character references decoded as in an attribute value ("&quot;" is
// '"', "&amp;" is '&', "&#20013;" is 中); then characters beyond ASCII
// percent-encoded as UTF-8 before the query and as `charset` in the query
// (a character GBK lacks as "?"), and spaces, controls, '"', '<' and '>'
// (and "'" in the query) percent-encoded. Everything else as written.
std::string RequestAddress(std::string_view linkGbk, LinkCharset charset);

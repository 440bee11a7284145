// Which character set a fetched page declares: in its response headers or in a
// <meta> tag near its start. Pure functions over bytes; no state.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How far into a page a <meta> declaration is looked for: the whole tag must
// end within this many bytes.
inline constexpr std::size_t kMetaCharsetWindow = 1024;

// True when a Content-Type header among `headers` (raw header lines, as
// received) carries a charset parameter, whatever its value.
bool HeadersNameCharset(std::string_view headers);

// The charset that the first declaring <meta charset=...> or
// <meta http-equiv="Content-Type" content="...; charset=..."> within the first
// kMetaCharsetWindow bytes of `page` names, trimmed of white space; "" when
// none does. Tag and attribute names ignore case, values may be quoted with "
// or ' or unquoted, white space may surround "=". Tags inside <!-- --> count
// for nothing.
std::string MetaCharset(std::string_view page);

// True for the labels a page may use for UTF-8 ("utf-8", "utf8",
// "unicode-1-1-utf-8"), in any letter case.
bool IsUtf8Label(std::string_view label);

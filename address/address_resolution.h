// Addresses as a browser reads a link: an href resolved against the address
// of the page it is on (RFC 3986 reference resolution, by libcurl's URL parser).
#pragma once

#include <string>
#include <string_view>

// The absolute address `href` leads to from the page at `pageAddress`, without
// its fragment: "2.html" from "http://h/book/1.html" is "http://h/book/2.html",
// "/a" is "http://h/a", "?p=2" keeps the path. A page address without a
// scheme is read as http, as every address is (web_address.h). "" when either
// cannot be read as an http or https address (a "javascript:" link, say).
std::string ResolvedAddress(std::string_view pageAddress, std::string_view href);

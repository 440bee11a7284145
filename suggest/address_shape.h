// The shape of an address: what stays the same across the addresses of one
// kind of page (the articles of a site, its listing pages, its categories).
#pragma once

#include <string>
#include <string_view>

#include "text/gbk_text.h"

// The address with every run of ASCII digits replaced by one "#":
// "http://h:8808/news/2024/17.html" -> "http://h:#/news/#/#.html".
std::string AddressShape(std::string_view address);

// The part of an address after its scheme and host ("/news/17.html"): all of
// it when it names no host.
std::string_view AddressPath(std::string_view address);

// The fixed texts of a shape's path, between its digit runs:
// "http://h:#/news/#/#.html" -> "/news/", "/", ".html".
TextList ShapeFixedParts(std::string_view shape);

// A message on standard error, "gleaner-collect: " and the UTF-8 text, for
// usage errors, refused input and the signals' notices.
#pragma once

#include <string_view>

void PrintError(std::string_view utf8);

// The blank-line rule of TrimLineBreaks as a dedicated scanner: exactly the
// matches the engine finds for kBlankLinePattern, in one linear pass.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kBlankLinePattern = "\\n\\s*\\r";

// `text` with every match of kBlankLinePattern left out: from
// a line feed over the white space (space, TAB, LF, VT, FF, CR) behind it to
// the last CR in that white space.
std::string WithoutBlankLines(std::string_view text);

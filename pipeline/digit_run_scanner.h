// The digit-run rule of RemoveDigitRuns as a dedicated scanner: exactly the
// matches the engine finds for kDigitRunPattern, in one linear pass.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kDigitRunPattern = "(\\d{6,11})";

// `text` with every match of kDigitRunPattern left out: a run
// of ASCII digits loses 11 digits at a time from its left end while at least
// 6 remain; the remainder stays.
std::string WithoutDigitRuns(std::string_view text);

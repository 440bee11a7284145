#include "pipeline/digit_run_scanner.h"

#include <algorithm>

#include "text/ascii.h"

// Digits lie below 0x40 and never belong to a two-byte character: the scan
// works on bytes.
std::string WithoutDigitRuns(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!IsAsciiDigit(text[at])) {
      ++at;
      continue;
    }
    std::size_t runEnd = at;
    while (runEnd < text.size() && IsAsciiDigit(text[runEnd])) ++runEnd;
    while (runEnd - at >= 6) {
      out.append(text, copied, at - copied);
      at += std::min<std::size_t>(runEnd - at, 11);
      copied = at;
    }
    at = runEnd;
  }
  out.append(text, copied);
  return out;
}

#include "pipeline/blank_line_scanner.h"

#include <cstring>

namespace {

bool IsPatternSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

// All bytes involved lie below 0x40 and so never belong to a two-byte
// character: the scan works on bytes. After a line feed, no line feed inside
// the white space behind it can end a match beyond the last CR found there, so
// the scan goes on after that white space and reads every byte once.
std::string WithoutBlankLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const void* lf = std::memchr(text.data() + at, '\n', text.size() - at);
    if (lf == nullptr) break;
    const auto start = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
    std::size_t lastCr = std::string_view::npos;
    for (at = start + 1; at < text.size() && IsPatternSpace(text[at]); ++at) {
      if (text[at] == '\r') lastCr = at;
    }
    if (lastCr == std::string_view::npos) continue;
    out.append(text, copied, start - copied);
    copied = lastCr + 1;
  }
  out.append(text, copied);
  return out;
}

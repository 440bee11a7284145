#include "core/gbk_text.h"

#include <cstdint>
#include <cstring>

std::size_t BoundaryAtOrAfter(std::string_view text, std::size_t from, std::size_t target) {
  const std::size_t size = text.size();
  if (target > size) target = size;
  std::size_t i = from;
  while (i < target) {
    // Runs of ASCII are one-byte characters: skip them eight at a time.
    while (i + 8 <= target) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      if (word & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= target) break;
    i += CharLengthAt(text, i);
  }
  return i;
}

#include "text/gbk_text.h"

std::size_t BoundaryAtOrAfter(std::string_view text, std::size_t from, std::size_t target) {
  const std::size_t size = text.size();
  if (target > size) target = size;
  if (target <= from) return from;
  // A byte that cannot lead a character ends one, so a boundary follows the
  // last such byte before `target`. Every byte from there on can lead and can
  // trail, so those bytes pair up two by two.
  std::size_t start = target;
  while (start > from && IsGbkLeadByte(static_cast<unsigned char>(text[start - 1]))) --start;
  if ((target - start) % 2 == 0) return target;
  return target < size && IsGbkTrailByte(static_cast<unsigned char>(text[target])) ? target + 1 : target;
}

bool HasLoneLeadByte(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); i += CharLengthAt(text, i)) {
    if (CharLengthAt(text, i) == 1 && IsGbkLeadByte(static_cast<unsigned char>(text[i]))) return true;
  }
  return false;
}

/*
 * std::filesystem::rename replaces a file already at `to` in one step.
 */
#include "store/file_replace.h"

std::error_code MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code failure;
  std::filesystem::rename(from, to, failure);
  return failure;
}

#include <windows.h>

#include <system_error>

#include "store/path_limit.h"

std::size_t LongestNameIn(const std::filesystem::path& folder) {
  // The system measures the whole path, so a relative folder counts with the
  // working folder it stands in.
  std::error_code failure;
  std::filesystem::path whole = std::filesystem::absolute(folder, failure);
  if (failure) whole = folder;
  std::size_t used = whole.native().size();
  if (used > 0 && whole.native().back() != L'\\' && whole.native().back() != L'/') ++used;  // the "\" before the name
  constexpr std::size_t kLongestPath = MAX_PATH - 1;
  return used < kLongestPath ? kLongestPath - used : 0;
}

/*
 * MOVEFILE_WRITE_THROUGH returns only once the move is on disk; a failure gives GetLastError in
 * the system category.
 */
#include <windows.h>

#include "store/file_replace.h"

std::error_code MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
  return {static_cast<int>(GetLastError()), std::system_category()};
}

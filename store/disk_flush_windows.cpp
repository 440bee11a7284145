#include <io.h>
#include <windows.h>

#include <cerrno>

#include "store/disk_flush.h"

std::error_code FlushToDisk(std::FILE* stream) {
  if (std::fflush(stream) != 0 || _commit(_fileno(stream)) != 0) return {errno, std::generic_category()};
  return {};
}

// Windows keeps a folder's entries with the file system's own journal, and
// the replace itself is written through (store/file_replace_windows.cpp), so
// there is nothing of the folder left to flush.
std::error_code FlushFolderToDisk(const std::filesystem::path&) { return {}; }

/*
 * Flushes with fsync: on the stream's descriptor once its buffer is emptied, and on a read-only
 * descriptor of the folder so that renames in it last.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "store/disk_flush.h"

std::error_code FlushToDisk(std::FILE* stream) {
  // fflush comes first because fsync reaches only what has left the stdio buffer.
  if (std::fflush(stream) != 0 || fsync(fileno(stream)) != 0) return {errno, std::generic_category()};
  return {};
}

std::error_code FlushFolderToDisk(const std::filesystem::path& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return {errno, std::generic_category()};
  std::error_code failure;
  if (fsync(descriptor) != 0) failure.assign(errno, std::generic_category());
  close(descriptor);
  return failure;
}

/*
 * Mounts a tmpfs capped at 64 KiB on the folder, read-only when asked; a refused mount keeps
 * errno's message as the error.
 */
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

#include "tests/support/small_file_system.h"

SmallFileSystem::SmallFileSystem(const std::filesystem::path& where, bool readOnly) : where_(where) {
  std::filesystem::create_directories(where_);
  if (mount("tmpfs", where_.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, "size=64k") == 0) {
    mounted_ = true;
  } else {
    error_ = std::strerror(errno);
  }
}

SmallFileSystem::~SmallFileSystem() {
  if (mounted_) umount(where_.c_str());
}

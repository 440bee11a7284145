/*
 * Makes the folder but mounts nothing, so Mounted() stays false and Error() gives the reason.
 */
#include "tests/support/small_file_system.h"

SmallFileSystem::SmallFileSystem(const std::filesystem::path& where, bool) : where_(where) {
  std::filesystem::create_directories(where_);
  error_ = "Windows has no small file system a test can mount without administrator rights and a virtual disk";
}

SmallFileSystem::~SmallFileSystem() = default;

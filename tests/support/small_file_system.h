// A small file system (64 KiB) of a test's own, full or read-only at will:
// a tmpfs mounted on Debian, which needs the right to mount
// (small_file_system_posix.cpp). Windows has none that a test can make
// (small_file_system_windows.cpp). Where it cannot be had, Error() says why.
#pragma once

#include <filesystem>
#include <string>

class SmallFileSystem {
 public:
  // Mounts it on `where`, made first when missing.
  SmallFileSystem(const std::filesystem::path& where, bool readOnly);
  ~SmallFileSystem();
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Error() const { return error_; }

 private:
  std::filesystem::path where_;
  bool mounted_ = false;
  std::string error_;
};

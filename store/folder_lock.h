// One program's hold on an output folder: an exclusive lock on a file of the
// folder (its state store), which the system lets go when the process ends,
// however it ends. flock on Debian, LockFileEx on Windows.
#pragma once

#include <cstdint>
#include <filesystem>

#include "store/result.h"

class FolderLock {
 public:
  enum class Refusal { notWritable, inUse, symbolicLink };

  // Opens `file`, creating it when missing, and locks it without waiting:
  // `inUse` when another process holds it, `symbolicLink` when `file` is a
  // link (never followed), `notWritable` when it cannot be opened for writing.
  static Result<FolderLock, Refusal> Take(const std::filesystem::path& file);

  FolderLock(FolderLock&& other) noexcept : handle_(other.handle_) { other.handle_ = kNoHandle; }
  FolderLock& operator=(FolderLock&&) = delete;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  static constexpr std::intptr_t kNoHandle = -1;
  explicit FolderLock(std::intptr_t handle) : handle_(handle) {}

  std::intptr_t handle_;  // a file descriptor, or a Windows HANDLE
};

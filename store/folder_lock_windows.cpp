#include <windows.h>

#include "store/folder_lock.h"

namespace {

// Windows locks are mandatory: a locked byte cannot be read or written by
// anyone else, the lock's owner's other handles included. So the lock is
// taken on one byte far beyond the end of the file, where the store's own
// reads, writes and byte-range locks never go.
constexpr DWORD kLockedByteHigh = 0x40000000;

}  // namespace

Result<FolderLock, FolderLock::Refusal> FolderLock::Take(const std::filesystem::path& file) {
  const HANDLE handle =
      CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return Failure(Refusal::notWritable);
  OVERLAPPED where{};
  where.OffsetHigh = kLockedByteHigh;
  if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) {
    CloseHandle(handle);
    return Failure(Refusal::inUse);
  }
  return FolderLock(reinterpret_cast<std::intptr_t>(handle));
}

FolderLock::~FolderLock() {
  // Closing the handle lets the lock go.
  if (handle_ != kNoHandle) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

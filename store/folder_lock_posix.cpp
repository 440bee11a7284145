/*
 * Takes the folder lock with flock: the file is opened without following a link (ELOOP means it
 * was one) and locked without waiting, and the descriptor is held until the lock is destroyed.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "store/folder_lock.h"

Result<FolderLock, FolderLock::Refusal> FolderLock::Take(const std::filesystem::path& file) {
  const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (descriptor < 0) return Failure(errno == ELOOP ? Refusal::symbolicLink : Refusal::notWritable);
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    close(descriptor);
    return Failure(Refusal::inUse);
  }
  return FolderLock(descriptor);
}

FolderLock::~FolderLock() {
  if (handle_ != kNoHandle) close(static_cast<int>(handle_));
}

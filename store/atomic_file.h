// Writing a whole file so that no reader ever sees half of it.
#pragma once

#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>

#include "store/result.h"

// Writes `bytes` to a new temporary file in the folder of `file`, flushes it to
// the disk, renames it over `file` and flushes the folder. Succeeds when all of
// `bytes` is on disk under that name, to survive a power cut (only when the
// folder itself cannot be flushed is the file in place with a failure); on
// failure `file` is as it was, no temporary file is left behind and the
// problem is the system's reason.
Result<void, std::error_code> WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Waits until a write under way has renamed or removed its temporary file, and
// keeps every later write from starting while the lock is held: no temporary
// file exists meanwhile. For a program that must end at once without leaving
// one behind.
std::unique_lock<std::mutex> HoldAtomicWrites();

// Removes the temporary files that writes in `folder` left behind when their
// program was killed; returns how many. Only for a folder no other write is
// using (a run holds its folder's state store).
int RemoveLeftTemporaryFiles(const std::filesystem::path& folder);

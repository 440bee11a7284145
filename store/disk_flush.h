// Making what was written reach the disk, as an editor that must not lose work
// does: a file's bytes, and a folder's entries (a file renamed into it), each
// survive a power cut once flushed.
#pragma once

#include <cstdio>
#include <filesystem>
#include <system_error>

// Writes the stream's buffer and flushes the file it writes to the disk. The
// system's reason when it could not; none otherwise.
std::error_code FlushToDisk(std::FILE* stream);

// Flushes the entries of `folder` (names added, renamed or removed) to the disk.
std::error_code FlushFolderToDisk(const std::filesystem::path& folder);

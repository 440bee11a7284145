// Putting a finished file in the place of another in one step, as an atomic
// write ends: rename(2) on Debian, MoveFileEx on Windows (whose rename refuses
// to replace a file).
#pragma once

#include <filesystem>
#include <system_error>

// Renames `from` to `to`, replacing a file already there, so that a reader
// sees either the old file or the new one. The system's reason on failure.
std::error_code MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to);

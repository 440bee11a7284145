// How long a path in an output folder may be. Windows opens no path of 260
// UTF-16 units or more (MAX_PATH, its closing null counted) unless a program
// asks for long paths in ways Explorer and Notepad do not, so there a file's
// name is kept short enough for its whole path to fit. Debian's limit (4,096
// bytes) is beyond any folder and the longest name.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>

inline constexpr std::size_t kNoNameLimit = std::numeric_limits<std::size_t>::max();

// The most UTF-16 units a file name in `folder` may take; kNoNameLimit where
// the system sets no limit short of the longest name.
std::size_t LongestNameIn(const std::filesystem::path& folder);

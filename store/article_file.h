// The article files' folder and names: one file per saved article,
// <output folder>/<title>.txt, written atomically (store/atomic_file.h) by the
// output folder's session, which numbers the names of repeated titles.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

#include "store/path_limit.h"
#include "store/result.h"

// Creates every missing folder of `folder`. Succeeds when it exists
// afterwards; otherwise the problem is the system's reason.
Result<void, std::error_code> EnsureFolderExists(const std::filesystem::path& folder);

// The file name for a title: the title in the file system's encoding (a byte
// that is not GBK becomes "_"), shortened at a character boundary when the name
// would be too long, and ".txt". A number of 2 or more tells apart articles of
// one title: "标题 (2).txt". Too long is over 255 bytes, or over `longestName`
// UTF-16 units, what the folder's path leaves (store/path_limit.h).
std::filesystem::path ArticleFileName(std::string_view title, int number = 1, std::size_t longestName = kNoNameLimit);

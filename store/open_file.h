// Opening a file by its path, the same on Debian and Windows (where the C
// library's fopen takes no UTF-16 name and knows no "x" mode).
#pragma once

#include <cstdio>
#include <filesystem>

// `file` open for reading bytes; null with errno set when it cannot be opened.
std::FILE* OpenFileToRead(const std::filesystem::path& file);

// A new file at `file` open for writing bytes, never an existing one; null
// with errno set (EEXIST when the name is taken) when it cannot be created.
std::FILE* OpenNewFile(const std::filesystem::path& file);

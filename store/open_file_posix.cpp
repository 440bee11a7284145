/*
 * fopen's "x" mode makes OpenNewFile fail with EEXIST rather than open an existing file.
 */
#include "store/open_file.h"

std::FILE* OpenFileToRead(const std::filesystem::path& file) { return std::fopen(file.c_str(), "rb"); }

std::FILE* OpenNewFile(const std::filesystem::path& file) { return std::fopen(file.c_str(), "wbx"); }

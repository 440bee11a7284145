// Whether a test can make symbolic links. Debian always can. Windows lets
// only some accounts make them, and the C++ library of MinGW-w64 (whose
// std::filesystem::create_symlink is not implemented there) and Wine none at
// all: a test's rows about links are skipped on Windows with the reason
// printed, and fail anywhere else.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

inline bool SymbolicLinksCanBeMade(const std::filesystem::path& folder) {
  const std::filesystem::path link = folder / "a symbolic link test";
  std::error_code error;
  std::filesystem::create_symlink(folder / "nowhere", link, error);
  if (!error) {
    std::filesystem::remove(link);
    return true;
  }
  if (std::filesystem::path::preferred_separator != '\\') {
    ADD_FAILURE() << "cannot make a symbolic link in " << folder << ": " << error.message();
  } else {
    std::printf("symbolic links cannot be made here (%s): the row is skipped\n", error.message().c_str());
  }
  return false;
}

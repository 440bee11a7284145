/*
 * Makes a fresh folder under gtest's temporary directory by trying random names, and removes it
 * with its contents on destruction, ignoring errors.
 */
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <system_error>

TemporaryFolder::TemporaryFolder() {
  // A new folder of a random name, made on every system the same way.
  std::random_device random;
  const std::filesystem::path base(testing::TempDir());
  // Up to 100 tries; create_directory reports false for a name already taken, so the loop draws
  // another name.
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const std::filesystem::path candidate = base / ("gleaner-" + std::to_string(random()));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) path_ = candidate;
  }
  // A non-fatal failure: the test goes on with an empty Path().
  if (path_.empty()) ADD_FAILURE() << "cannot create a temporary folder in " << testing::TempDir();
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

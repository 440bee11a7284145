// A run's hold on its output folder: the folder's state store, taken for the
// whole run, and the one way an article gets into the folder. The file name is
// decided from the store before the file is written (a title another address
// already holds gets a number), and the store records the article only once
// its file is in place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "store/recorded_names.h"
#include "store/result.h"
#include "store/state_store.h"

class OutputFolderSession {
 public:
  struct Opening {
    std::unique_ptr<OutputFolderSession> session;
    int temporaryFilesRemoved = 0;
  };
  // Takes the store of `folder` (which exists) and records the run's start;
  // then removes the temporary files a killed run left. The store's problem
  // when it cannot be used.
  static Result<Opening, StoreProblem> Open(const std::filesystem::path& folder, std::string_view rulesIdentity);

  // The file of an article recorded as saved that is still in the folder.
  std::optional<std::filesystem::path> SavedFile(const std::string& address);

  struct SavedArticle {
    std::filesystem::path file;
    // Why the store could not record the article, whose file is in place all
    // the same; none when it is recorded.
    std::optional<StoreWriteFailure> notRecorded;
  };
  // Writes `fileBytes` under the name the title gets and records it with
  // their SHA-256 and encoding. The system's reason when the file could not
  // be written; then nothing is recorded.
  Result<SavedArticle, std::error_code> Save(const std::string& address, std::string_view titleGbk,
                                             std::string_view fileBytes, std::int64_t listingPosition,
                                             FileEncoding encoding);
  Result<void, StoreWriteFailure> RecordSkipped(const std::string& address, std::int64_t listingPosition);
  // `failure`: why, in the log's words (UTF-8).
  Result<void, StoreWriteFailure> RecordFailed(const std::string& address, std::int64_t listingPosition,
                                               std::string_view failure);
  Result<void, StoreWriteFailure> RecordEnd(std::int64_t saved, std::int64_t failed, std::int64_t skipped,
                                            RecordedEnding ending);

 private:
  OutputFolderSession(std::filesystem::path folder, std::unique_ptr<StateStore> store)
      : folder_(std::move(folder)), store_(std::move(store)) {}

  std::filesystem::path folder_;
  std::unique_ptr<StateStore> store_;
};

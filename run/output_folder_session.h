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

#include "run/run_events.h"
#include "run/state_store.h"

class OutputFolderSession {
 public:
  struct Opening {
    std::unique_ptr<OutputFolderSession> session;  // null when refused
    RunRefusal refusal = RunRefusal::storeNotWritable;
    std::filesystem::path where;  // the store, when refused
    int temporaryFilesRemoved = 0;
  };
  // Takes the store of `folder` (which exists) and records the run's start;
  // then removes the temporary files a killed run left.
  static Opening Open(const std::filesystem::path& folder, std::string_view rulesIdentity);

  // The file of an article recorded as saved that is still in the folder.
  std::optional<std::filesystem::path> SavedFile(const std::string& address);
  // Writes `fileBytes` under the name the title gets and records it with
  // their SHA-256. The file's path, or nothing when it could not be written;
  // then `error` holds the system's reason.
  std::optional<std::filesystem::path> Save(const std::string& address, std::string_view titleGbk,
                                            std::string_view fileBytes, std::int64_t listingPosition,
                                            std::error_code* error);
  void RecordSkipped(const std::string& address, std::int64_t listingPosition);
  void RecordFailed(const std::string& address, std::int64_t listingPosition);
  void RecordEnd(const RunEnded& ended, bool stopMeansSignal);

 private:
  OutputFolderSession(std::filesystem::path folder, std::unique_ptr<StateStore> store)
      : folder_(std::move(folder)), store_(std::move(store)) {}

  std::filesystem::path folder_;
  std::unique_ptr<StateStore> store_;
};

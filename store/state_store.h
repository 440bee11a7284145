// store/ holds what an output folder is and remembers: its state store, the
// run's session on it, the article files written atomically, and where the
// folder lives.
//
// The memory of an output folder: an SQLite database, `.gleaner.sqlite`, kept
// beside the article files. It records one row per article address (its
// title, file, the body's SHA-256, when it was first and last saved, how its
// last try ended and where the last run met its link) and one row per run.
//
// A run holds the store for its whole length, so a second run on the same
// folder is refused. Writes go through a write-ahead log, one transaction per
// article, committed only after the article's file and its folder have reached
// the disk, and each commit reaches the disk before it returns: a run killed
// or a machine switched off at any instant leaves a sound store that agrees
// with the files (at worst a file is in place that the store does not know
// yet; the next run writes it again under the same name).
//
// A store is checked before anything reads or writes it: a symbolic link in
// its place is not followed, and a file that is not a sound SQLite database
// with this program's tables is refused and left as it is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "store/folder_lock.h"
#include "store/recorded_names.h"
#include "store/result.h"

struct sqlite3;

inline constexpr std::string_view kStateStoreName = ".gleaner.sqlite";

// Why a store could not be opened or read.
enum class StoreProblem {
  none,
  notADatabase,  // the file is something else
  inUse,         // another run holds it
  notWritable,   // it cannot be created or written
  newerVersion,  // written by a newer version of the program; left as it is
  missing,       // reading only: the folder has no store
  damaged,       // SQLite's own check finds it damaged
  foreign,       // an SQLite database, but not this program's store (other tables, or user_version below 1)
  symbolicLink,  // the store's name is a symbolic link, which is never followed
};

struct RecordedArticle {
  std::string url;    // as the listing page gives it (GBK, as in the run's events)
  std::string title;  // UTF-8
  std::string file;   // the name in the folder (UTF-8)
  std::string bodySha256;
  std::string firstSaved;  // UTC, ISO 8601
  std::string lastSaved;
  ArticleStatus lastStatus = ArticleStatus::failed;  // a text the store does not know counts as failed
  std::int64_t listingPosition = 0;                  // 1 for the first link the last run met, page after page
  // The encoding of the file's contents; none for a file saved before the
  // store recorded it.
  std::optional<FileEncoding> encoding;
  // Why its last try failed (UTF-8, the log's words); empty when it was saved
  // or the store did not record a reason.
  std::string failure;
};

struct RecordedRun {
  std::string started;  // UTC, ISO 8601
  std::string ended;    // empty: the run never ended (killed, power cut)
  std::string rules;    // the rules file's SHA-256, or "window"
  // Counted article by article as the run records them, so a run that never
  // ended has the counts of what it did.
  std::int64_t saved = 0;
  std::int64_t failed = 0;
  std::int64_t skipped = 0;
  std::optional<RecordedEnding> ending;  // none when it never ended
};

// SQLite's words for why a write to the store failed.
using StoreWriteFailure = std::string;

// The articles recorded in `folder`'s store, in listing order (articles the
// last runs did not meet come last, in address order). Opens it read-only.
Result<std::vector<RecordedArticle>, StoreProblem> RecordedArticles(const std::filesystem::path& folder);
// The runs recorded in `folder`'s store, oldest first.
Result<std::vector<RecordedRun>, StoreProblem> RecordedRuns(const std::filesystem::path& folder);

class StateStore {
 public:
  // Opens `folder`'s store for a run, creating it when missing and bringing
  // a store of an earlier version up to this one. The problem when it cannot
  // be used; a store that is not one of ours, or is newer, is then left byte
  // for byte as it was.
  static Result<std::unique_ptr<StateStore>, StoreProblem> Open(const std::filesystem::path& folder);
  ~StateStore();
  StateStore(const StateStore&) = delete;
  StateStore& operator=(const StateStore&) = delete;

  // Each write is one transaction.
  // Records the start of a run; `rules` is the rules file's SHA-256 or "window".
  Result<void, StoreWriteFailure> BeginRun(std::string_view rules);
  // Records how the run ended.
  Result<void, StoreWriteFailure> EndRun(std::int64_t saved, std::int64_t failed, std::int64_t skipped,
                                         RecordedEnding ending);

  // The file of `url` when it is recorded as saved and its file is still in
  // the folder; empty otherwise.
  std::string SavedFile(const std::string& url);
  // The name its file gets: the one it already has when `url` was saved
  // before, else `plainName` ("标题.txt") or, when another address holds
  // that name, the first of "标题 (2).txt", "标题 (3).txt", ... that none holds.
  // `numberedName(n)` gives the name with number n.
  template <typename NumberedName>
  std::string FileNameFor(const std::string& url, const std::string& plainName, NumberedName numberedName);
  // A listingPosition of 0 (an article met outside any listing) keeps the
  // position the row has.
  // After the file is in place.
  Result<void, StoreWriteFailure> RecordSaved(const std::string& url, std::string_view titleUtf8,
                                              const std::string& file, std::string_view bodySha256,
                                              std::int64_t listingPosition, FileEncoding encoding);
  // An article that could not be saved: its row says so and why (`failure`,
  // UTF-8; a new row has no title and no file), so a book can name it.
  Result<void, StoreWriteFailure> RecordFailed(const std::string& url, std::int64_t listingPosition,
                                               std::string_view failure = {});
  // A skipped article: only where the run met its link.
  Result<void, StoreWriteFailure> RecordPosition(const std::string& url, std::int64_t listingPosition);

  // The name the book's text file gets: `plainName` ("书名.txt"), or the first
  // of `numberedName(2)`, `numberedName(3)`, ... that no article holds. The
  // store keeps it as the book's, so no later article takes it; a book made
  // again under the same name gets the same file.
  template <typename NumberedName>
  Result<std::string, StoreWriteFailure> BookFileName(const std::string& plainName, NumberedName numberedName);

 private:
  StateStore(sqlite3* database, FolderLock lock, std::filesystem::path folder);
  // Nothing when the statement ran; else SQLite's words for why not.
  Result<void, StoreWriteFailure> Written(bool ran) const;
  std::string RecordedFile(const std::string& url);
  // Whether an article or a book holds `file`, or a name Windows takes for
  // the same file (the same letters in another case).
  bool NameTaken(const std::string& file);
  // Keeps the taken names in step with a name just recorded.
  void NoteTaken(const std::string& file);
  bool NameHeldByBook(const std::string& file);
  Result<void, StoreWriteFailure> RecordBookFile(const std::string& file);
  // Runs `write` (true when its statements ran) in one transaction with the
  // count of the run's `column` raised by one.
  template <typename Write>
  Result<void, StoreWriteFailure> WrittenWithCount(const char* column, Write write);

  sqlite3* database_;
  FolderLock lock_;  // let go after the destructor has closed the database
  std::filesystem::path folder_;
  std::int64_t runId_ = 0;
  // The next number to try for a plain name this run met before, so that many
  // articles of one title cost one look-up each.
  std::map<std::string, int, std::less<>> nextNumber_;
  // The case-folded names of every recorded article file and book, read at the
  // first name given out, so that each look-up costs no scan of the table.
  std::optional<std::unordered_set<std::string>> takenNames_;
};

template <typename NumberedName>
std::string StateStore::FileNameFor(const std::string& url, const std::string& plainName, NumberedName numberedName) {
  std::string recorded = RecordedFile(url);
  if (!recorded.empty()) return recorded;
  // The address holds no name, so a name that is taken is another's.
  if (!NameTaken(plainName)) return plainName;
  int& next = nextNumber_.try_emplace(plainName, 2).first->second;
  for (;; ++next) {
    std::string name = numberedName(next);
    if (!NameTaken(name)) return name;
  }
}

template <typename NumberedName>
Result<std::string, StoreWriteFailure> StateStore::BookFileName(const std::string& plainName,
                                                                NumberedName numberedName) {
  for (int number = 1;; ++number) {
    std::string name = number == 1 ? plainName : numberedName(number);
    if (NameHeldByBook(name)) return name;
    if (NameTaken(name)) continue;
    if (const Result<void, StoreWriteFailure> recorded = RecordBookFile(name); !recorded) {
      return Failure(recorded.Problem());
    }
    return name;
  }
}

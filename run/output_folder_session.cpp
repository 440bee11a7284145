/*
 * Opens the folder's state store and records the run's start, then removes the temporary files a
 * killed run left. Every article then goes through Save: the store picks the file name, the file
 * is written atomically, and only then is the article recorded with its SHA-256. Skips, failures
 * and the run's end go straight to the store. When the store cannot be opened, the caller gets a
 * refusal and the store's path instead of a session.
 */
#include "run/output_folder_session.h"

#include <QByteArray>
#include <QCryptographicHash>

#include "run/article_file.h"
#include "run/atomic_file.h"
#include "text/gbk_codec.h"

namespace fs = std::filesystem;

namespace {

RunRefusal RefusalOf(StoreProblem problem) {
  switch (problem) {
    case StoreProblem::notADatabase:
      return RunRefusal::storeNotADatabase;
    case StoreProblem::inUse:
      return RunRefusal::storeInUse;
    case StoreProblem::newerVersion:
      return RunRefusal::storeNewerVersion;
    default:
      return RunRefusal::storeNotWritable;
  }
}

// Returns the SHA-256 digest as lowercase hex: 64 characters for any input, an empty one included.
std::string Sha256Hex(std::string_view bytes) {
  return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                  QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

// Gives the run's ending as the store records it. With stopMeansSignal, a stop is recorded as
// "signal". Refused, or any value outside the enum, falls through to "refused".
std::string_view EndingName(RunEnding ending, bool stopMeansSignal) {
  switch (ending) {
    case RunEnding::finished:
      return "finished";
    case RunEnding::stopped:
      return stopMeansSignal ? "signal" : "stopped";
    case RunEnding::refused:
      break;
  }
  return "refused";
}

}  // namespace

OutputFolderSession::Opening OutputFolderSession::Open(const fs::path& folder, std::string_view rulesIdentity) {
  Opening opening;
  StoreProblem problem = StoreProblem::none;
  std::unique_ptr<StateStore> store = StateStore::Open(folder, problem);
  if (store == nullptr) {
    opening.refusal = RefusalOf(problem);
    opening.where = folder / kStateStoreName;
    return opening;
  }
  // This is reached only when the store opened, so a refused opening neither records a start nor
  // removes temporary files.
  store->BeginRun(rulesIdentity);
  opening.temporaryFilesRemoved = RemoveLeftTemporaryFiles(folder);
  opening.session.reset(new OutputFolderSession(folder, std::move(store)));
  return opening;
}

std::optional<fs::path> OutputFolderSession::SavedFile(const std::string& address) {
  const std::string file = store_->SavedFile(address);
  // An empty name from the store is taken to mean there is no saved file.
  if (file.empty()) return std::nullopt;
  return folder_ / file;
}

std::optional<fs::path> OutputFolderSession::Save(const std::string& address, std::string_view titleGbk,
                                                  std::string_view fileBytes, std::int64_t listingPosition,
                                                  std::error_code* error) {
  // The store chooses between the title's plain name and the numbered names the lambda builds.
  const std::string name = store_->FileNameFor(address, ArticleFileName(titleGbk).string(), [titleGbk](int number) {
    return ArticleFileName(titleGbk, number).string();
  });
  fs::path file = folder_ / name;
  // When the write fails, nothing is recorded, so the store never names a file that was not
  // written; `error` holds the system's reason.
  if (!WriteFileAtomically(file, fileBytes, error)) return std::nullopt;
  store_->RecordSaved(address, GbkToUtf8(titleGbk), name, Sha256Hex(fileBytes), listingPosition);
  return file;
}

void OutputFolderSession::RecordSkipped(const std::string& address, std::int64_t listingPosition) {
  store_->RecordPosition(address, listingPosition);
}

void OutputFolderSession::RecordFailed(const std::string& address, std::int64_t listingPosition) {
  store_->RecordFailed(address, listingPosition);
}

void OutputFolderSession::RecordEnd(const RunEnded& ended, bool stopMeansSignal) {
  store_->EndRun(ended.saved, ended.failed, ended.skipped, EndingName(ended.ending, stopMeansSignal));
}

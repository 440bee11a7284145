/*
 * Ties a run's state store to its folder's files. Open takes the store and begins the run before
 * it clears temporary files. Save picks a name through the store, writes the file atomically and
 * only then records it with the SHA-256 of its bytes. The Record methods pass a run's other
 * outcomes straight to the store, and every file name the store holds is UTF-8 and relative to the
 * folder.
 */
#include "store/output_folder_session.h"

#include <QByteArray>
#include <QCryptographicHash>

#include "store/article_file.h"
#include "store/atomic_file.h"
#include "store/path_limit.h"
#include "text/gbk_codec.h"
#include "text/utf8_path.h"

namespace fs = std::filesystem;

namespace {

// Lowercase hex of the SHA-256 of the bytes, 64 characters, which is what the store records as the
// file's digest.
std::string Sha256Hex(std::string_view bytes) {
  return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                  QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

}  // namespace

Result<OutputFolderSession::Opening, StoreProblem> OutputFolderSession::Open(const fs::path& folder,
                                                                             std::string_view rulesIdentity) {
  Result<std::unique_ptr<StateStore>, StoreProblem> store = StateStore::Open(folder);
  if (!store) return Failure(store.Problem());
  // The store is taken and the run begun before RemoveLeftTemporaryFiles, whose header asks that
  // no other write use the folder; holding the store keeps another run out.
  if (!(*store)->BeginRun(rulesIdentity)) return Failure(StoreProblem::notWritable);
  Opening opening;
  opening.temporaryFilesRemoved = RemoveLeftTemporaryFiles(folder);
  opening.session.reset(new OutputFolderSession(folder, std::move(*store)));
  return opening;
}

std::optional<fs::path> OutputFolderSession::SavedFile(const std::string& address) {
  const std::string file = store_->SavedFile(address);
  // An empty name from the store means there is no saved record.
  if (file.empty()) return std::nullopt;
  return folder_ / PathFromUtf8(file);
}

Result<OutputFolderSession::SavedArticle, std::error_code> OutputFolderSession::Save(const std::string& address,
                                                                                     std::string_view titleGbk,
                                                                                     std::string_view fileBytes,
                                                                                     std::int64_t listingPosition,
                                                                                     FileEncoding encoding) {
  // The limit is read once per save and passed to every candidate name, so number 1 and the
  // numbered ones, such as "标题 (2).txt", are shortened alike.
  const std::size_t longestName = LongestNameIn(folder_);
  const std::string name =
      store_->FileNameFor(address, Utf8OfPath(ArticleFileName(titleGbk, 1, longestName)),
                          [&](int number) { return Utf8OfPath(ArticleFileName(titleGbk, number, longestName)); });
  SavedArticle saved{.file = folder_ / PathFromUtf8(name), .notRecorded = std::nullopt};
  // The file is written before it is recorded. A failed write returns here with nothing recorded,
  // and a failed record after it still leaves the file in place, reported in notRecorded.
  if (const Result<void, std::error_code> written = WriteFileAtomically(saved.file, fileBytes); !written) {
    return Failure(written.Problem());
  }
  const Result<void, StoreWriteFailure> recorded =
      store_->RecordSaved(address, GbkToUtf8(titleGbk), name, Sha256Hex(fileBytes), listingPosition, encoding);
  if (!recorded) saved.notRecorded = recorded.Problem();
  return saved;
}

Result<void, StoreWriteFailure> OutputFolderSession::RecordSkipped(const std::string& address,
                                                                   std::int64_t listingPosition) {
  return store_->RecordPosition(address, listingPosition);
}

Result<void, StoreWriteFailure> OutputFolderSession::RecordFailed(const std::string& address,
                                                                  std::int64_t listingPosition,
                                                                  std::string_view failure) {
  return store_->RecordFailed(address, listingPosition, failure);
}

Result<void, StoreWriteFailure> OutputFolderSession::RecordEnd(std::int64_t saved, std::int64_t failed,
                                                               std::int64_t skipped, RecordedEnding ending) {
  return store_->EndRun(saved, failed, skipped, ending);
}

#include "store/state_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The layout this program writes; a store with a higher number is refused.
// Version 2 added articles.encoding; a store of version 1 is brought up to it
// when a run opens it, and read as it is otherwise.
constexpr int kSchemaVersion = 2;

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS articles (
  url TEXT NOT NULL UNIQUE,
  title TEXT NOT NULL,
  file TEXT,
  body_sha256 TEXT,
  first_saved TEXT,
  last_saved TEXT,
  last_status TEXT NOT NULL,
  listing_position INTEGER NOT NULL DEFAULT 0,
  encoding TEXT
);
CREATE INDEX IF NOT EXISTS articles_file ON articles(file);
CREATE INDEX IF NOT EXISTS articles_listing ON articles(listing_position);
CREATE TABLE IF NOT EXISTS runs (
  id INTEGER PRIMARY KEY,
  started TEXT NOT NULL,
  ended TEXT,
  rules TEXT NOT NULL,
  saved INTEGER NOT NULL DEFAULT 0,
  failed INTEGER NOT NULL DEFAULT 0,
  skipped INTEGER NOT NULL DEFAULT 0,
  ending TEXT
);
)sql";

constexpr const char* kNow = "strftime('%Y-%m-%dT%H:%M:%SZ','now')";

// One prepared statement, finalized when it goes.
class Statement {
 public:
  Statement(sqlite3* database, const std::string& sql) {
    sqlite3_prepare_v2(database, sql.c_str(), static_cast<int>(sql.size()), &statement_, nullptr);
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, std::string_view text) {
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int index, std::int64_t number) {
    sqlite3_bind_int64(statement_, index, number);
    return *this;
  }
  // True while a row is there.
  bool Step() { return statement_ != nullptr && sqlite3_step(statement_) == SQLITE_ROW; }
  // True when the statement ran to its end.
  bool Run() { return statement_ != nullptr && sqlite3_step(statement_) == SQLITE_DONE; }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(statement_, column));
  }
  std::int64_t Number(int column) const { return sqlite3_column_int64(statement_, column); }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

bool Execute(sqlite3* database, const char* sql) {
  return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

StoreProblem ProblemOf(int code) {
  switch (code & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return StoreProblem::notADatabase;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return StoreProblem::inUse;
    default:
      return StoreProblem::notWritable;
  }
}

// The schema version of an open store, or the problem reading it gives.
StoreProblem CheckVersion(sqlite3* database) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(database, "PRAGMA user_version", -1, &statement, nullptr);
  if (code == SQLITE_OK) code = sqlite3_step(statement);
  const int version = code == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
  sqlite3_finalize(statement);
  if (code != SQLITE_ROW) return ProblemOf(code);
  return version > kSchemaVersion ? StoreProblem::newerVersion : StoreProblem::none;
}

// Whether the articles table has the encoding column (a store of version 1 has not).
bool HasEncodingColumn(sqlite3* database) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(database, "SELECT 1 FROM pragma_table_info('articles') WHERE name = 'encoding'", -1, &statement,
                     nullptr);
  const bool has = statement != nullptr && sqlite3_step(statement) == SQLITE_ROW;
  sqlite3_finalize(statement);
  return has;
}

// Brings the schema of a store opened for writing to kSchemaVersion, in the
// transaction that makes it: a new store gets every table, one of version 1
// its encoding column.
bool MakeSchema(sqlite3* database) {
  if (!Execute(database, kSchema)) return false;
  if (!HasEncodingColumn(database) && !Execute(database, "ALTER TABLE articles ADD COLUMN encoding TEXT")) {
    return false;
  }
  return Execute(database, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
}

// A store opened read-only, for the read functions.
struct ReadOnlyStore {
  sqlite3* database = nullptr;
  StoreProblem problem = StoreProblem::none;
  ~ReadOnlyStore() { sqlite3_close(database); }
};

void OpenReadOnly(const fs::path& folder, ReadOnlyStore& store) {
  const fs::path file = folder / kStateStoreName;
  std::error_code error;
  if (!fs::is_regular_file(file, error)) {
    store.problem = fs::exists(file, error) ? StoreProblem::notADatabase : StoreProblem::missing;
    return;
  }
  const int code = sqlite3_open_v2(file.c_str(), &store.database, SQLITE_OPEN_READONLY, nullptr);
  store.problem = code == SQLITE_OK ? CheckVersion(store.database) : ProblemOf(code);
  if (store.problem == StoreProblem::none) sqlite3_busy_timeout(store.database, 2000);
}

}  // namespace

Result<std::unique_ptr<StateStore>, StoreProblem> StateStore::Open(const fs::path& folder) {
  const fs::path file = folder / kStateStoreName;
  // The run's hold on the folder: a lock on the store file itself, which the
  // system lets go when the process ends, however it ends.
  const int lock = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock < 0) return Failure(StoreProblem::notWritable);
  if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
    close(lock);
    return Failure(StoreProblem::inUse);
  }
  sqlite3* database = nullptr;
  int code = sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
  StoreProblem problem = code == SQLITE_OK ? CheckVersion(database) : ProblemOf(code);
  if (problem == StoreProblem::none) {
    sqlite3_busy_timeout(database, 2000);
    // The schema is made in one transaction that also proves the store writable.
    if (!Execute(database, "PRAGMA journal_mode=WAL") || !Execute(database, "PRAGMA synchronous=NORMAL") ||
        !Execute(database, "BEGIN IMMEDIATE") || !MakeSchema(database) || !Execute(database, "COMMIT")) {
      problem = ProblemOf(sqlite3_extended_errcode(database));
    }
  }
  if (problem != StoreProblem::none) {
    sqlite3_close(database);
    close(lock);
    return Failure(problem);
  }
  return std::unique_ptr<StateStore>(new StateStore(database, lock, folder));
}

StateStore::StateStore(sqlite3* database, int lockDescriptor, fs::path folder)
    : database_(database), lockDescriptor_(lockDescriptor), folder_(std::move(folder)) {}

StateStore::~StateStore() {
  sqlite3_close(database_);
  close(lockDescriptor_);
}

Result<void, StoreWriteFailure> StateStore::Written(bool ran) const {
  if (ran) return {};
  return Failure(StoreWriteFailure(sqlite3_errmsg(database_)));
}

Result<void, StoreWriteFailure> StateStore::BeginRun(std::string_view rules) {
  const bool ran = Statement(database_, std::string("INSERT INTO runs (started, rules) VALUES (") + kNow + ", ?)")
                       .Bind(1, rules)
                       .Run();
  runId_ = sqlite3_last_insert_rowid(database_);
  return Written(ran);
}

Result<void, StoreWriteFailure> StateStore::EndRun(std::int64_t saved, std::int64_t failed, std::int64_t skipped,
                                                   RecordedEnding ending) {
  return Written(Statement(database_, std::string("UPDATE runs SET ended = ") + kNow +
                                          ", saved = ?, failed = ?, skipped = ?, ending = ? WHERE id = ?")
                     .Bind(1, saved)
                     .Bind(2, failed)
                     .Bind(3, skipped)
                     .Bind(4, ColumnText(kRecordedEndingTexts, ending))
                     .Bind(5, runId_)
                     .Run());
}

std::string StateStore::SavedFile(const std::string& url) {
  Statement query(database_, "SELECT file FROM articles WHERE url = ? AND last_status = ?");
  if (!query.Bind(1, url).Bind(2, ColumnText(kArticleStatusTexts, ArticleStatus::saved)).Step()) return {};
  std::string file = query.Text(0);
  std::error_code error;
  return !file.empty() && fs::is_regular_file(folder_ / file, error) ? file : std::string();
}

std::string StateStore::RecordedFile(const std::string& url) {
  Statement query(database_, "SELECT file FROM articles WHERE url = ? AND file IS NOT NULL");
  return query.Bind(1, url).Step() ? query.Text(0) : std::string();
}

bool StateStore::NameHeldByOther(const std::string& url, const std::string& file) {
  return Statement(database_, "SELECT 1 FROM articles WHERE file = ? AND url <> ?").Bind(1, file).Bind(2, url).Step();
}

Result<void, StoreWriteFailure> StateStore::RecordSaved(const std::string& url, std::string_view titleUtf8,
                                                        const std::string& file, std::string_view bodySha256,
                                                        std::int64_t listingPosition, FileEncoding encoding) {
  return Written(
      Statement(database_,
                std::string("INSERT INTO articles (url, title, file, body_sha256, first_saved, last_saved, "
                            "last_status, listing_position, encoding) VALUES (?1, ?2, ?3, ?4, ") +
                    kNow + ", " + kNow +
                    ", ?6, ?5, ?7) ON CONFLICT (url) DO UPDATE SET title = ?2, file = ?3, body_sha256 = ?4, "
                    "first_saved = coalesce(first_saved, excluded.first_saved), last_saved = excluded.last_saved, "
                    "last_status = ?6, listing_position = iif(?5 = 0, listing_position, ?5), encoding = ?7")
          .Bind(1, url)
          .Bind(2, titleUtf8)
          .Bind(3, file)
          .Bind(4, bodySha256)
          .Bind(5, listingPosition)
          .Bind(6, ColumnText(kArticleStatusTexts, ArticleStatus::saved))
          .Bind(7, ColumnText(kFileEncodingTexts, encoding))
          .Run());
}

Result<void, StoreWriteFailure> StateStore::RecordFailed(const std::string& url, std::int64_t listingPosition) {
  return Written(Statement(database_,
                           "INSERT INTO articles (url, title, last_status, listing_position) VALUES (?2, '', ?3, ?1) "
                           "ON CONFLICT (url) DO UPDATE SET last_status = ?3, "
                           "listing_position = iif(?1 = 0, listing_position, ?1)")
                     .Bind(1, listingPosition)
                     .Bind(2, url)
                     .Bind(3, ColumnText(kArticleStatusTexts, ArticleStatus::failed))
                     .Run());
}

Result<void, StoreWriteFailure> StateStore::RecordPosition(const std::string& url, std::int64_t listingPosition) {
  return Written(
      Statement(database_,
                "UPDATE articles SET listing_position = ?1 WHERE url = ?2 AND ?1 <> 0 AND listing_position <> ?1")
          .Bind(1, listingPosition)
          .Bind(2, url)
          .Run());
}

namespace {

// Every row of a query on `folder`'s store opened read-only, each made by
// `rowOf` from the statement; `sqlOf` gives the query for the open store.
template <typename Row, typename SqlOf, typename RowOf>
Result<std::vector<Row>, StoreProblem> ReadRows(const fs::path& folder, SqlOf sqlOf, RowOf rowOf) {
  ReadOnlyStore store;
  OpenReadOnly(folder, store);
  if (store.problem != StoreProblem::none) return Failure(store.problem);
  Statement query(store.database, sqlOf(store.database));
  std::vector<Row> rows;
  while (query.Step()) rows.push_back(rowOf(query));
  return rows;
}

}  // namespace

Result<std::vector<RecordedArticle>, StoreProblem> RecordedArticles(const fs::path& folder) {
  return ReadRows<RecordedArticle>(
      folder,
      [](sqlite3* database) {
        // A store of version 1 has no encoding column: its files' encodings are unknown.
        return std::string(
                   "SELECT url, title, file, body_sha256, first_saved, last_saved, last_status, "
                   "listing_position, ") +
               (HasEncodingColumn(database) ? "encoding" : "NULL") +
               " FROM articles ORDER BY listing_position = 0, listing_position, url";
      },
      [](const Statement& row) {
        return RecordedArticle{
            .url = row.Text(0),
            .title = row.Text(1),
            .file = row.Text(2),
            .bodySha256 = row.Text(3),
            .firstSaved = row.Text(4),
            .lastSaved = row.Text(5),
            .lastStatus = ColumnValue(kArticleStatusTexts, row.Text(6)).value_or(ArticleStatus::failed),
            .listingPosition = row.Number(7),
            .encoding = ColumnValue(kFileEncodingTexts, row.Text(8))};
      });
}

Result<std::vector<RecordedRun>, StoreProblem> RecordedRuns(const fs::path& folder) {
  return ReadRows<RecordedRun>(
      folder,
      [](sqlite3*) {
        return std::string("SELECT started, ended, rules, saved, failed, skipped, ending FROM runs ORDER BY id");
      },
      [](const Statement& row) {
        return RecordedRun{.started = row.Text(0),
                           .ended = row.Text(1),
                           .rules = row.Text(2),
                           .saved = row.Number(3),
                           .failed = row.Number(4),
                           .skipped = row.Number(5),
                           .ending = ColumnValue(kRecordedEndingTexts, row.Text(6))};
      });
}

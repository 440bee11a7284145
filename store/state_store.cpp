#include "store/state_store.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

#include "store/portable_name.h"
#include "text/ascii.h"
#include "text/utf8_path.h"

namespace fs = std::filesystem;

namespace {

// The layout this program writes; a store with a higher number is refused.
// Version 2 added articles.encoding, version 3 articles.failure and the books
// table; a store of an earlier version is brought up to this one when a run
// opens it, and read as it is otherwise.
constexpr int kSchemaVersion = 3;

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
  encoding TEXT,
  failure TEXT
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
CREATE TABLE IF NOT EXISTS books (
  file TEXT NOT NULL UNIQUE
);
)sql";

// The columns every version of the store has; a database that lacks one is
// not this program's store.
constexpr std::pair<const char*, const char*> kFirstVersionColumns[] = {
    {"articles", "url"},
    {"articles", "title"},
    {"articles", "file"},
    {"articles", "body_sha256"},
    {"articles", "first_saved"},
    {"articles", "last_saved"},
    {"articles", "last_status"},
    {"articles", "listing_position"},
    {"runs", "id"},
    {"runs", "started"},
    {"runs", "ended"},
    {"runs", "rules"},
    {"runs", "saved"},
    {"runs", "failed"},
    {"runs", "skipped"},
    {"runs", "ending"},
};

// The columns later versions added, each with the version that added it.
struct AddedColumn {
  const char* table;
  const char* column;
  const char* definition;
};
constexpr AddedColumn kAddedColumns[] = {
    {"articles", "encoding", "ALTER TABLE articles ADD COLUMN encoding TEXT"},
    {"articles", "failure", "ALTER TABLE articles ADD COLUMN failure TEXT"},
};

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
  bool Step() {
    last_ = statement_ == nullptr ? SQLITE_ERROR : sqlite3_step(statement_);
    return last_ == SQLITE_ROW;
  }
  // After Step gave false: whether the rows ended, rather than an error.
  bool Ended() const { return last_ == SQLITE_DONE; }
  // True when the statement ran to its end.
  bool Run() { return statement_ != nullptr && sqlite3_step(statement_) == SQLITE_DONE; }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(statement_, column));
  }
  std::int64_t Number(int column) const { return sqlite3_column_int64(statement_, column); }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int last_ = SQLITE_OK;
};

bool Execute(sqlite3* database, const char* sql) {
  return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

StoreProblem ProblemOf(int code) {
  switch (code & 0xFF) {
    case SQLITE_NOTADB:
      return StoreProblem::notADatabase;
    case SQLITE_CORRUPT:
      return StoreProblem::damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return StoreProblem::inUse;
    default:
      return StoreProblem::notWritable;
  }
}

// The first value of `sql` as a number, or the error code of the query.
struct QueryNumber {
  int code = SQLITE_OK;
  std::int64_t value = 0;
};
QueryNumber FirstNumber(sqlite3* database, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
  if (code == SQLITE_OK) code = sqlite3_step(statement);
  const QueryNumber result{.code = code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_OK : code,
                           .value = code == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0};
  sqlite3_finalize(statement);
  return result;
}

bool HasColumn(sqlite3* database, const char* table, const char* column) {
  Statement query(database, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
  return query.Bind(1, table).Bind(2, column).Step();
}

// Whether `database` is sound and this program's store (or a new, empty
// database), checked before anything writes it: its version, SQLite's own
// check of every page, and the tables and columns of the first version.
StoreProblem CheckStore(sqlite3* database) {
  const QueryNumber version = FirstNumber(database, "PRAGMA user_version");
  if (version.code != SQLITE_OK) return ProblemOf(version.code);
  if (version.value > kSchemaVersion) return StoreProblem::newerVersion;
  Statement check(database, "PRAGMA quick_check(1)");
  if (!check.Step()) {
    const StoreProblem problem = ProblemOf(sqlite3_extended_errcode(database));
    return problem == StoreProblem::notADatabase ? StoreProblem::damaged : problem;
  }
  if (check.Text(0) != "ok") return StoreProblem::damaged;
  const QueryNumber objects = FirstNumber(database, "SELECT count(*) FROM sqlite_schema");
  if (objects.code != SQLITE_OK) return ProblemOf(objects.code);
  if (version.value == 0 && objects.value == 0) return StoreProblem::none;  // new: the run gives it its tables
  if (version.value < 1) return StoreProblem::foreign;
  for (const auto& [table, column] : kFirstVersionColumns) {
    if (!HasColumn(database, table, column)) return StoreProblem::foreign;
  }
  return StoreProblem::none;
}

// Brings the schema of a store opened for writing to kSchemaVersion, in the
// transaction that makes it: a new store gets every table, one of an earlier
// version the columns and tables it lacks.
bool MakeSchema(sqlite3* database) {
  if (!Execute(database, kSchema)) return false;
  for (const AddedColumn& added : kAddedColumns) {
    if (!HasColumn(database, added.table, added.column) && !Execute(database, added.definition)) return false;
  }
  return Execute(database, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
}

// What is at the store's name, as far as it keeps the store from being opened:
// a symbolic link (never followed, not even to a missing file), nothing at all
// (`missing`), or something else, which opening tells apart.
StoreProblem StorePathProblem(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(file, error);
  if (status.type() == fs::file_type::not_found) return StoreProblem::missing;
  if (error) return StoreProblem::notWritable;
  if (status.type() == fs::file_type::symlink) return StoreProblem::symbolicLink;
  return StoreProblem::none;
}

// `file` as an SQLite URI with the parameter `query`: every byte but letters,
// digits and "-._~/" percent-encoded, so no name can add a parameter.
std::string StoreUri(const fs::path& file, std::string_view query) {
  std::string uri = "file:";
  for (const char c : Utf8OfPath(file)) {
    if (IsAsciiLetter(c) || IsAsciiDigit(c) || std::string_view("-._~/").find(c) != std::string_view::npos) {
      uri += c;
    } else {
      uri += '%';
      AppendHexByte(uri, static_cast<unsigned char>(c), HexCase::kUpper);
    }
  }
  return uri + "?" + std::string(query);
}

// A store opened read-only, for the read functions.
struct ReadOnlyStore {
  sqlite3* database = nullptr;
  StoreProblem problem = StoreProblem::none;
  ~ReadOnlyStore() { sqlite3_close(database); }
};

void OpenReadOnly(const fs::path& folder, ReadOnlyStore& store) {
  const fs::path file = folder / kStateStoreName;
  store.problem = StorePathProblem(file);
  std::error_code error;
  if (store.problem == StoreProblem::none && !fs::is_regular_file(file, error)) {
    store.problem = StoreProblem::notADatabase;
  }
  if (store.problem != StoreProblem::none) return;
  constexpr int kFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_URI;
  int code = sqlite3_open_v2(StoreUri(file, "mode=ro").c_str(), &store.database, kFlags, nullptr);
  store.problem = code == SQLITE_OK ? CheckStore(store.database) : ProblemOf(code);
  // A store in write-ahead mode needs its shared-memory file, which a reader
  // cannot create in a folder it may not write to. With no log left beside
  // the store (no run under way or killed) the file alone is the whole store,
  // and nothing can change it from here: it is read as unchanging.
  const bool hasLog = fs::exists(fs::path(file).concat("-wal"), error) || error;
  if (store.problem == StoreProblem::notWritable && !hasLog) {
    sqlite3_close(store.database);
    store.database = nullptr;
    code = sqlite3_open_v2(StoreUri(file, "immutable=1").c_str(), &store.database, kFlags, nullptr);
    store.problem = code == SQLITE_OK ? CheckStore(store.database) : ProblemOf(code);
  }
  if (store.problem == StoreProblem::none) sqlite3_busy_timeout(store.database, 2000);
}

}  // namespace

Result<std::unique_ptr<StateStore>, StoreProblem> StateStore::Open(const fs::path& folder) {
  const fs::path file = folder / kStateStoreName;
  if (const StoreProblem path = StorePathProblem(file); path != StoreProblem::none && path != StoreProblem::missing) {
    return Failure(path);
  }
  // The run's hold on the folder: a lock on the store file itself, which the
  // system lets go when the process ends, however it ends. A link put in its
  // place meanwhile is not followed either.
  Result<FolderLock, FolderLock::Refusal> lock = FolderLock::Take(file);
  if (!lock) {
    static constexpr StoreProblem kProblems[] = {StoreProblem::notWritable, StoreProblem::inUse,
                                                 StoreProblem::symbolicLink};
    return Failure(kProblems[static_cast<int>(lock.Problem())]);
  }
  sqlite3* database = nullptr;
  int code =
      sqlite3_open_v2(Utf8OfPath(file).c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
  // Nothing is written before the store has proved sound and ours.
  StoreProblem problem = code == SQLITE_OK ? CheckStore(database) : ProblemOf(code);
  if (problem == StoreProblem::none) {
    sqlite3_busy_timeout(database, 2000);
    // Each commit reaches the disk before it returns, so a row never outlives
    // a power cut that its file would not (the files are flushed first).
    // The schema is made in one transaction that also proves the store writable.
    if (!Execute(database, "PRAGMA journal_mode=WAL") || !Execute(database, "PRAGMA synchronous=FULL") ||
        !Execute(database, "BEGIN IMMEDIATE") || !MakeSchema(database) || !Execute(database, "COMMIT")) {
      problem = ProblemOf(sqlite3_extended_errcode(database));
    }
  }
  if (problem != StoreProblem::none) {
    sqlite3_close(database);
    return Failure(problem);
  }
  return std::unique_ptr<StateStore>(new StateStore(database, std::move(*lock), folder));
}

StateStore::StateStore(sqlite3* database, FolderLock lock, fs::path folder)
    : database_(database), lock_(std::move(lock)), folder_(std::move(folder)) {}

StateStore::~StateStore() { sqlite3_close(database_); }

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
  return !file.empty() && fs::is_regular_file(folder_ / PathFromUtf8(file), error) ? file : std::string();
}

std::string StateStore::RecordedFile(const std::string& url) {
  Statement query(database_, "SELECT file FROM articles WHERE url = ? AND file IS NOT NULL");
  return query.Bind(1, url).Step() ? query.Text(0) : std::string();
}

bool StateStore::NameTaken(const std::string& file) {
  if (!takenNames_) {
    takenNames_.emplace();
    Statement query(database_, "SELECT file FROM articles WHERE file IS NOT NULL UNION SELECT file FROM books");
    while (query.Step()) takenNames_->insert(CaseFoldedName(query.Text(0)));
  }
  return takenNames_->contains(CaseFoldedName(file));
}

void StateStore::NoteTaken(const std::string& file) {
  if (takenNames_) takenNames_->insert(CaseFoldedName(file));
}

bool StateStore::NameHeldByBook(const std::string& file) {
  return Statement(database_, "SELECT 1 FROM books WHERE file = ?").Bind(1, file).Step();
}

Result<void, StoreWriteFailure> StateStore::RecordBookFile(const std::string& file) {
  Result<void, StoreWriteFailure> recorded =
      Written(Statement(database_, "INSERT INTO books (file) VALUES (?)").Bind(1, file).Run());
  if (recorded) NoteTaken(file);
  return recorded;
}

template <typename Write>
Result<void, StoreWriteFailure> StateStore::WrittenWithCount(const char* column, Write write) {
  if (!Execute(database_, "BEGIN IMMEDIATE")) return Written(false);
  const bool ran =
      write() && Statement(database_, std::string("UPDATE runs SET ") + column + " = " + column + " + 1 WHERE id = ?")
                     .Bind(1, runId_)
                     .Run();
  if (ran && Execute(database_, "COMMIT")) return {};
  const Result<void, StoreWriteFailure> failure = Written(false);
  Execute(database_, "ROLLBACK");
  return failure;
}

Result<void, StoreWriteFailure> StateStore::RecordSaved(const std::string& url, std::string_view titleUtf8,
                                                        const std::string& file, std::string_view bodySha256,
                                                        std::int64_t listingPosition, FileEncoding encoding) {
  Result<void, StoreWriteFailure> recorded = WrittenWithCount("saved", [&] {
    return Statement(database_,
                     std::string("INSERT INTO articles (url, title, file, body_sha256, first_saved, last_saved, "
                                 "last_status, listing_position, encoding) VALUES (?1, ?2, ?3, ?4, ") +
                         kNow + ", " + kNow +
                         ", ?6, ?5, ?7) ON CONFLICT (url) DO UPDATE SET title = ?2, file = ?3, body_sha256 = ?4, "
                         "first_saved = coalesce(first_saved, excluded.first_saved), last_saved = "
                         "excluded.last_saved, last_status = ?6, listing_position = iif(?5 = 0, listing_position, ?5), "
                         "encoding = ?7, failure = NULL")
        .Bind(1, url)
        .Bind(2, titleUtf8)
        .Bind(3, file)
        .Bind(4, bodySha256)
        .Bind(5, listingPosition)
        .Bind(6, ColumnText(kArticleStatusTexts, ArticleStatus::saved))
        .Bind(7, ColumnText(kFileEncodingTexts, encoding))
        .Run();
  });
  if (recorded) NoteTaken(file);
  return recorded;
}

Result<void, StoreWriteFailure> StateStore::RecordFailed(const std::string& url, std::int64_t listingPosition,
                                                         std::string_view failure) {
  return WrittenWithCount("failed", [&] {
    return Statement(database_,
                     "INSERT INTO articles (url, title, last_status, listing_position, failure) VALUES (?2, '', ?3, "
                     "?1, ?4) ON CONFLICT (url) DO UPDATE SET last_status = ?3, listing_position = iif(?1 = 0, "
                     "listing_position, ?1), failure = ?4")
        .Bind(1, listingPosition)
        .Bind(2, url)
        .Bind(3, ColumnText(kArticleStatusTexts, ArticleStatus::failed))
        .Bind(4, failure)
        .Run();
  });
}

Result<void, StoreWriteFailure> StateStore::RecordPosition(const std::string& url, std::int64_t listingPosition) {
  return WrittenWithCount("skipped", [&] {
    return Statement(database_,
                     "UPDATE articles SET listing_position = ?1 WHERE url = ?2 AND ?1 <> 0 AND listing_position <> ?1")
        .Bind(1, listingPosition)
        .Bind(2, url)
        .Run();
  });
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
  // A page that proves damaged only when read ends the rows: the store is
  // refused rather than read as holding fewer.
  if (!query.Ended()) return Failure(ProblemOf(sqlite3_extended_errcode(store.database)));
  return rows;
}

}  // namespace

Result<std::vector<RecordedArticle>, StoreProblem> RecordedArticles(const fs::path& folder) {
  return ReadRows<RecordedArticle>(
      folder,
      [](sqlite3* database) {
        // A store of an earlier version lacks later columns: its files' encodings
        // and its failures' reasons are unknown.
        return std::string(
                   "SELECT url, title, file, body_sha256, first_saved, last_saved, last_status, "
                   "listing_position, ") +
               (HasColumn(database, "articles", "encoding") ? "encoding" : "NULL") + ", " +
               (HasColumn(database, "articles", "failure") ? "failure" : "NULL") +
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
            .encoding = ColumnValue(kFileEncodingTexts, row.Text(8)),
            .failure = row.Text(9)};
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

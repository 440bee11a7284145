// The output folder's state store on its own: the names it gives articles of
// one title, what it reads back in listing order, and one run at a time.
#include "store/state_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "store/article_file.h"
#include "tests/support/gbk_literal.h"
#include "tests/support/symbolic_links.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"

namespace {

std::unique_ptr<StateStore> OpenStore(const std::filesystem::path& folder) {
  Result<std::unique_ptr<StateStore>, StoreProblem> store = StateStore::Open(folder);
  EXPECT_TRUE(store) << static_cast<int>(store.Problem());
  return store ? std::move(*store) : nullptr;
}

std::string NameFor(StateStore& store, const std::string& url, const std::string& titleGbk) {
  return store.FileNameFor(url, Utf8OfPath(ArticleFileName(titleGbk)),
                           [&](int number) { return Utf8OfPath(ArticleFileName(titleGbk, number)); });
}

TEST(StateStore, ArticlesOfOneTitleAreNumberedAndEachAddressKeepsItsName) {
  TemporaryFolder folder;
  std::unique_ptr<StateStore> store = OpenStore(folder.Path());
  const std::string title = Gbk("标题");
  const auto save = [&](const std::string& url, std::int64_t position) {
    const std::string name = NameFor(*store, url, title);
    EXPECT_TRUE(store->RecordSaved(url, "标题", name, "sha", position, FileEncoding::gbk));
    return name;
  };
  EXPECT_EQ(save("a", 3), "标题.txt");
  EXPECT_EQ(save("b", 1), "标题 (2).txt");
  EXPECT_EQ(save("a", 3), "标题.txt") << "the same address again";
  EXPECT_EQ(save("c", 2), "标题 (3).txt");
  // Many of one title: each takes the next number.
  for (int n = 4; n <= 200; ++n)
    EXPECT_EQ(save("x" + std::to_string(n), 100 + n), "标题 (" + std::to_string(n) + ").txt");

  store.reset();
  // Reopened by the next run: the names are remembered, a new address takes the next free one.
  store = OpenStore(folder.Path());
  EXPECT_EQ(NameFor(*store, "b", title), "标题 (2).txt");
  EXPECT_EQ(NameFor(*store, "new", title), "标题 (201).txt");
  store.reset();

  const auto articles = RecordedArticles(folder.Path());
  ASSERT_TRUE(articles);
  ASSERT_EQ(articles->size(), 200u);
  EXPECT_EQ((*articles)[0].url, "b");
  EXPECT_EQ((*articles)[1].url, "c");
  EXPECT_EQ((*articles)[2].url, "a");
  EXPECT_EQ((*articles)[2].listingPosition, 3);
  EXPECT_EQ((*articles)[2].lastStatus, ArticleStatus::saved);
}

TEST(StateStore, ANumberedNameStaysWithinTheLongestFileName) {
  const std::string title = Gbk(Repeat("长", 120));
  const std::string name = Utf8OfPath(ArticleFileName(title, 12));
  EXPECT_LE(name.size(), 255u);
  EXPECT_TRUE(name.ends_with("长 (12).txt")) << name;
}

// Windows takes names that differ only in the case of their letters for one
// file: an article whose name is another's in another case is numbered, on
// every system, so that a folder moved to Windows loses no article.
TEST(StateStore, NamesThatDifferOnlyInCaseAreNumbered) {
  struct CaseCase {
    const char* what;
    const char* first;  // UTF-8 titles
    const char* second;
    const char* secondName;
  };
  const CaseCase cases[] = {
      {"Latin letters", "Title", "TITLE", "TITLE (2).txt"},
      {"full-width Latin letters", "ＡＢＣ新闻", "ａｂｃ新闻", "ａｂｃ新闻 (2).txt"},
      {"Greek letters", "ΑΒΓ", "αβγ", "αβγ (2).txt"},
      {"Cyrillic letters", "ДОМ", "дом", "дом (2).txt"},
      {"the same letters in the same case", "同名", "同名", "同名 (2).txt"},
      {"different letters stay apart", "Title", "Titles", "Titles.txt"},
  };
  for (const CaseCase& c : cases) {
    TemporaryFolder folder;
    std::unique_ptr<StateStore> store = OpenStore(folder.Path());
    ASSERT_TRUE(store->RecordSaved("a", c.first, NameFor(*store, "a", Gbk(c.first)), "sha", 1, FileEncoding::gbk));
    EXPECT_EQ(NameFor(*store, "b", Gbk(c.second)), c.secondName) << c.what;
    // The next run reads the recorded names afresh.
    store.reset();
    store = OpenStore(folder.Path());
    EXPECT_EQ(NameFor(*store, "c", Gbk(c.second)), c.secondName) << c.what << ", after reopening";
  }
  TemporaryFolder folder;
  std::unique_ptr<StateStore> store = OpenStore(folder.Path());
  ASSERT_TRUE(store->RecordSaved("a", "notes", NameFor(*store, "a", "notes"), "sha", 1, FileEncoding::gbk));
  const auto book = store->BookFileName("Notes.txt", [](int n) { return "Notes (" + std::to_string(n) + ").txt"; });
  ASSERT_TRUE(book);
  EXPECT_EQ(*book, "Notes (2).txt") << "a book passes an article's name in another case";
  EXPECT_EQ(NameFor(*store, "b", "NOTES (2)"), "NOTES (2) (2).txt") << "and an article the book's";
}

TEST(StateStore, OneRunAtATimeAndReadersAlongside) {
  TemporaryFolder folder;
  std::unique_ptr<StateStore> first = OpenStore(folder.Path());
  ASSERT_TRUE(first->BeginRun("window"));
  const auto second = StateStore::Open(folder.Path());
  EXPECT_FALSE(second);
  EXPECT_EQ(second.Problem(), StoreProblem::inUse);
  // A reader is never kept out.
  const auto runs = RecordedRuns(folder.Path());
  ASSERT_TRUE(runs);
  ASSERT_EQ(runs->size(), 1u);
  EXPECT_EQ((*runs)[0].ended, "");
  EXPECT_EQ((*runs)[0].ending, std::nullopt);
  ASSERT_TRUE(first->EndRun(1, 2, 3, RecordedEnding::finished));
  first.reset();
  EXPECT_TRUE(StateStore::Open(folder.Path()));
  const auto ended = RecordedRuns(folder.Path());
  ASSERT_EQ(ended->size(), 1u);
  EXPECT_EQ((*ended)[0].ending, RecordedEnding::finished);
  EXPECT_EQ((*ended)[0].skipped, 3);
  EXPECT_EQ(RecordedRuns(folder.Path() / "elsewhere").Problem(), StoreProblem::missing);
}

// The layout of the first version, which recorded no encodings.
constexpr const char* kVersion1Store = R"sql(
CREATE TABLE articles (url TEXT NOT NULL UNIQUE, title TEXT NOT NULL, file TEXT, body_sha256 TEXT,
  first_saved TEXT, last_saved TEXT, last_status TEXT NOT NULL, listing_position INTEGER NOT NULL DEFAULT 0);
CREATE INDEX articles_file ON articles(file);
CREATE INDEX articles_listing ON articles(listing_position);
CREATE TABLE runs (id INTEGER PRIMARY KEY, started TEXT NOT NULL, ended TEXT, rules TEXT NOT NULL,
  saved INTEGER NOT NULL DEFAULT 0, failed INTEGER NOT NULL DEFAULT 0, skipped INTEGER NOT NULL DEFAULT 0, ending TEXT);
INSERT INTO articles VALUES ('old', '旧文', '旧文.txt', 'sha', 't', 't', 'saved', 1);
INSERT INTO runs (started, ended, rules, saved, ending) VALUES ('t', 't', 'window', 1, 'finished');
PRAGMA user_version = 1;
)sql";

// The first row of `sql` on the store, as text.
std::string Query(const std::filesystem::path& folder, const char* sql) {
  sqlite3* database = nullptr;
  std::string value;
  sqlite3_open_v2(Utf8OfPath(folder / kStateStoreName).c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    value = text == nullptr ? "NULL" : text;
  }
  sqlite3_finalize(statement);
  sqlite3_close(database);
  return value;
}

TEST(StateStore, AStoreOfTheFirstVersionIsReadAsItIsAndBroughtUpToDateByARun) {
  TemporaryFolder folder;
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(Utf8OfPath(folder.Path() / kStateStoreName).c_str(), &database), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(database, kVersion1Store, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(database);

  // Read without a run: its files' encodings are unknown, nothing else is lost.
  const auto before = RecordedArticles(folder.Path());
  ASSERT_TRUE(before);
  ASSERT_EQ(before->size(), 1u);
  EXPECT_EQ((*before)[0].title, "旧文");
  EXPECT_EQ((*before)[0].lastStatus, ArticleStatus::saved);
  EXPECT_EQ((*before)[0].encoding, std::nullopt);
  EXPECT_EQ(Query(folder.Path(), "PRAGMA user_version"), "1") << "reading changes nothing";
  const auto runs = RecordedRuns(folder.Path());
  ASSERT_TRUE(runs);
  EXPECT_EQ((*runs)[0].ending, RecordedEnding::finished);

  // A run brings it to this version and records the encodings of what it saves.
  std::unique_ptr<StateStore> store = OpenStore(folder.Path());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(Query(folder.Path(), "PRAGMA user_version"), "3");
  EXPECT_EQ(store->SavedFile("old"), "") << "its file is not in the folder";
  ASSERT_TRUE(store->RecordSaved("new", "新文", "新文.txt", "sha", 2, FileEncoding::utf8));
  store.reset();
  const auto after = RecordedArticles(folder.Path());
  ASSERT_TRUE(after);
  ASSERT_EQ(after->size(), 2u);
  EXPECT_EQ((*after)[0].encoding, std::nullopt);
  EXPECT_EQ((*after)[1].encoding, FileEncoding::utf8);
  EXPECT_EQ(Query(folder.Path(), "SELECT encoding FROM articles WHERE url = 'new'"), "utf-8");
  // Opened again, it is left at this version.
  EXPECT_TRUE(StateStore::Open(folder.Path()));
  EXPECT_EQ(Query(folder.Path(), "PRAGMA user_version"), "3");
  EXPECT_EQ(Query(folder.Path(), "PRAGMA integrity_check"), "ok");
}

TEST(StateStore, AWriteTheStoreRefusesIsAProblemWithItsReason) {
  TemporaryFolder folder;
  std::unique_ptr<StateStore> store = OpenStore(folder.Path());
  ASSERT_TRUE(store->BeginRun("window"));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Utf8OfPath(folder.Path() / kStateStoreName).c_str(), &other), SQLITE_OK);
  sqlite3_busy_timeout(other, 10'000);
  ASSERT_EQ(
      sqlite3_exec(other, "CREATE TRIGGER refuse BEFORE INSERT ON articles BEGIN SELECT RAISE(ABORT, 'no more'); END",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(other);
  const auto saved = store->RecordSaved("a", "标题", "标题.txt", "sha", 1, FileEncoding::gbk);
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.Problem(), "no more");
  const auto failed = store->RecordFailed("b", 2);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.Problem(), "no more");
  EXPECT_TRUE(store->EndRun(0, 1, 0, RecordedEnding::stopped)) << "the runs table still takes writes";
}

// Every name in a folder, the store's and its logs' included.
std::set<std::string> EveryNameIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(Utf8OfPath(entry.path().filename()));
  return names;
}

// Makes a store of this program's with `rows` saved articles, closed.
void StoreWithArticles(const std::filesystem::path& folder, int rows) {
  std::unique_ptr<StateStore> store = OpenStore(folder);
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->BeginRun("window"));
  for (int n = 1; n <= rows; ++n) {
    const std::string url = "http://site.test/" + std::to_string(n) + ".html";
    ASSERT_TRUE(store->RecordSaved(url, Repeat("标题", 20) + std::to_string(n), std::to_string(n) + ".txt",
                                   Repeat("0", 64), n, FileEncoding::utf8));
  }
}

// Runs `sql` on a new SQLite database at the store's name.
void DatabaseWith(const std::filesystem::path& folder, const char* sql) {
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(Utf8OfPath(folder / kStateStoreName).c_str(), &database), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(database);
}

// A store whose articles table has a damaged page: the first page of its
// rows (its root page) overwritten with bytes no b-tree page holds.
void DamagedArticlesTable(const std::filesystem::path& folder) {
  StoreWithArticles(folder, 300);
  const int root = std::stoi(Query(folder, "SELECT rootpage FROM sqlite_schema WHERE name = 'articles'"));
  const int pageSize = std::stoi(Query(folder, "PRAGMA page_size"));
  std::string bytes = ReadBytes(folder / kStateStoreName);
  ASSERT_GT(bytes.size(), static_cast<std::size_t>(root * pageSize));
  std::fill_n(bytes.begin() + (root - 1) * pageSize, 16, '\x7f');
  WriteBytes(folder / kStateStoreName, bytes);
}

// A store that is not sound, or not this program's, is refused for what it is
// by a run and by both readers, and nothing of it changes: not a byte, no log
// beside it, not the place a link points to.
TEST(StateStore, AStoreThatIsNotSoundOrNotOursIsRefusedForWhatItIs) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    StoreProblem problem;
    bool makesALink = false;
  };
  const std::vector<Case> cases = {
      {"the articles table damaged", DamagedArticlesTable, StoreProblem::damaged},
      {"another program's database",
       [](const std::filesystem::path& folder) {
         DatabaseWith(folder, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('mine');");
       },
       StoreProblem::foreign},
      {"this program's tables, user_version 0",
       [](const std::filesystem::path& folder) {
         DatabaseWith(folder, kVersion1Store);
         DatabaseWith(folder, "PRAGMA user_version = 0");
       },
       StoreProblem::foreign},
      {"a user_version below 0",
       [](const std::filesystem::path& folder) {
         DatabaseWith(folder, kVersion1Store);
         DatabaseWith(folder, "PRAGMA user_version = -1");
       },
       StoreProblem::foreign},
      {"version 1 without the runs table",
       [](const std::filesystem::path& folder) {
         DatabaseWith(folder, kVersion1Store);
         DatabaseWith(folder, "DROP TABLE runs");
       },
       StoreProblem::foreign},
      {"a link to nowhere",
       [](const std::filesystem::path& folder) {
         std::filesystem::create_directories(folder / "elsewhere");
         std::filesystem::create_symlink(folder / "elsewhere" / "store", folder / kStateStoreName);
       },
       StoreProblem::symbolicLink, true},
      {"a link to a sound store",
       [](const std::filesystem::path& folder) {
         std::filesystem::create_directories(folder / "other");
         StoreWithArticles(folder / "other", 1);
         std::filesystem::create_symlink(folder / "other" / kStateStoreName, folder / kStateStoreName);
       },
       StoreProblem::symbolicLink, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryFolder folder;
    if (c.makesALink && !SymbolicLinksCanBeMade(folder.Path())) continue;
    c.make(folder.Path());
    const std::set<std::string> names = EveryNameIn(folder.Path());
    const std::filesystem::path bytesOf = std::filesystem::is_symlink(folder.Path() / kStateStoreName)
                                              ? folder.Path() / "other" / kStateStoreName
                                              : folder.Path() / kStateStoreName;
    const std::string before = std::filesystem::exists(bytesOf) ? ReadBytes(bytesOf) : "";

    const auto run = StateStore::Open(folder.Path());
    ASSERT_FALSE(run);
    EXPECT_EQ(run.Problem(), c.problem);
    const auto articles = RecordedArticles(folder.Path());
    ASSERT_FALSE(articles) << articles->size() << " articles read";
    EXPECT_EQ(articles.Problem(), c.problem);
    const auto runs = RecordedRuns(folder.Path());
    ASSERT_FALSE(runs) << runs->size() << " runs read";
    EXPECT_EQ(runs.Problem(), c.problem);

    EXPECT_EQ(EveryNameIn(folder.Path()), names) << "nothing made beside it";
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "elsewhere" / "store")) << "no file made where a link points";
    if (!before.empty()) {
      EXPECT_EQ(ReadBytes(bytesOf), before) << "left byte for byte";
    }
  }
}

// A run's counts are kept article by article, so a run that never ended (a
// kill) still shows what it saved, failed and skipped; failures keep their reason.
TEST(StateStore, ARunThatNeverEndedKeepsItsCountsAndFailuresTheirReasons) {
  TemporaryFolder folder;
  {
    std::unique_ptr<StateStore> store = OpenStore(folder.Path());
    ASSERT_TRUE(store->BeginRun("window"));
    ASSERT_TRUE(store->RecordSaved("a", "甲", "甲.txt", "sha", 1, FileEncoding::gbk));
    ASSERT_TRUE(store->RecordSaved("b", "乙", "乙.txt", "sha", 2, FileEncoding::gbk));
    ASSERT_TRUE(store->RecordFailed("c", 3, "HTTP 404"));
    ASSERT_TRUE(store->EndRun(2, 1, 0, RecordedEnding::finished));
  }
  {
    std::unique_ptr<StateStore> store = OpenStore(folder.Path());
    ASSERT_TRUE(store->BeginRun("window"));
    ASSERT_TRUE(store->RecordPosition("a", 1));
    ASSERT_TRUE(store->RecordFailed("b", 2, "连接被拒绝"));
    ASSERT_TRUE(store->RecordSaved("c", "丙", "丙.txt", "sha", 3, FileEncoding::gbk));
    // No EndRun: the process was killed here.
  }
  const auto runs = RecordedRuns(folder.Path());
  ASSERT_TRUE(runs);
  ASSERT_EQ(runs->size(), 2u);
  EXPECT_EQ(std::make_tuple((*runs)[0].saved, (*runs)[0].failed, (*runs)[0].skipped), std::make_tuple(2, 1, 0));
  EXPECT_EQ(std::make_tuple((*runs)[1].saved, (*runs)[1].failed, (*runs)[1].skipped), std::make_tuple(1, 1, 1));
  EXPECT_EQ((*runs)[1].ending, std::nullopt);
  const auto articles = RecordedArticles(folder.Path());
  ASSERT_TRUE(articles);
  ASSERT_EQ(articles->size(), 3u);
  EXPECT_EQ((*articles)[1].failure, "连接被拒绝");
  EXPECT_EQ((*articles)[2].failure, "") << "saved again: no reason left";
}

// A book's file name is the store's to give: never one an article holds, and
// never taken by a later article.
TEST(StateStore, TheBookNeverTakesAnArticlesNameNorAnArticleTheBooks) {
  TemporaryFolder folder;
  std::unique_ptr<StateStore> store = OpenStore(folder.Path());
  const auto numbered = [](int number) { return "书 (" + std::to_string(number) + ").txt"; };
  ASSERT_TRUE(store->RecordSaved("a", "书", NameFor(*store, "a", Gbk("书")), "sha", 1, FileEncoding::gbk));
  ASSERT_TRUE(store->RecordSaved("b", "书", NameFor(*store, "b", Gbk("书")), "sha", 2, FileEncoding::gbk));
  const auto book = store->BookFileName("书.txt", numbered);
  ASSERT_TRUE(book);
  EXPECT_EQ(*book, "书 (3).txt") << "past both articles of that title";
  EXPECT_EQ(NameFor(*store, "c", Gbk("书")), "书 (4).txt") << "a later article passes the book";
  EXPECT_EQ(*store->BookFileName("书.txt", numbered), "书 (3).txt") << "the same book keeps its file";
  const auto other = store->BookFileName("另一本.txt", [](int n) { return "另一本 (" + std::to_string(n) + ").txt"; });
  EXPECT_EQ(*other, "另一本.txt");
  EXPECT_EQ(NameFor(*store, "d", Gbk("另一本")), "另一本 (2).txt");
}

}  // namespace

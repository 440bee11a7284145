// A run that skips saved articles over a store of 100,000 recorded articles:
// the sample site lists them on 100 pages of 1,000, the store records every
// one as saved and its file is in the folder, so the run fetches the listing
// pages only. The figures are the time to fill the store, the run's time, the
// time per skipped link (the listing pages' fetch included) and the store's size.
//
// And what saving one article costs, as a run saves it (its file and the
// folder flushed to the disk, then its row committed to the disk), beside the
// same file written and renamed and the same row committed without waiting for
// the disk: the difference is the cost of flushing per article. The folder is
// below the system's temporary folder; on a memory file system every flush is free.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "run/collection_run.h"
#include "run/memory_window.h"
#include "store/output_folder_session.h"
#include "store/state_store.h"
#include "tools/sample_site/sample_site.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPages = 100;
constexpr int kArticlesPerPage = 1000;

std::uintmax_t StoreBytes(const fs::path& folder) {
  std::uintmax_t bytes = 0;
  std::error_code error;
  for (const char* ending : {"", "-wal", "-shm"}) {
    const std::uintmax_t size = fs::file_size(folder / (std::string(kStateStoreName) + ending), error);
    if (!error) bytes += size;
  }
  return bytes;
}

// Records every article as saved, with its file in the folder. The store is
// made by StateStore::Open, so its schema is the program's own; the rows go in
// one transaction, as a run's one transaction per article would take the
// bench far longer than the run it measures.
bool FillStore(const fs::path& folder, const std::string& baseUrl) {
  if (!StateStore::Open(folder)) return false;
  sqlite3* database = nullptr;
  if (sqlite3_open((folder / kStateStoreName).c_str(), &database) != SQLITE_OK) {
    sqlite3_close(database);
    return false;
  }
  sqlite3_stmt* insert = nullptr;
  bool filled = sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_prepare_v2(database,
                                   "INSERT INTO articles (url, title, file, body_sha256, first_saved, last_saved, "
                                   "last_status, listing_position) VALUES (?1, 'title', ?2, 'sha', "
                                   "'2026-01-01T00:00:00Z', '2026-01-01T00:00:00Z', 'saved', ?3)",
                                   -1, &insert, nullptr) == SQLITE_OK;
  for (int n = 1; filled && n <= kPages * kArticlesPerPage; ++n) {
    const std::string url = baseUrl + "/news/" + std::to_string(n) + ".html";
    const std::string name = std::to_string(n) + ".txt";
    std::ofstream(folder / name) << "body";
    sqlite3_bind_text(insert, 1, url.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 3, n);
    filled = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
  }
  sqlite3_finalize(insert);
  filled = filled && sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(database);
  return filled;
}

void BM_SkipSavedOverLargeStore(benchmark::State& state) {
  SampleSite site({.pages = kPages, .articlesPerPage = kArticlesPerPage});
  if (!site.Start()) {
    state.SkipWithError("the sample site did not start");
    return;
  }
  std::string folderText = (fs::temp_directory_path() / "gleaner-store-bench-XXXXXX").string();
  if (mkdtemp(folderText.data()) == nullptr) return;
  const fs::path folder = folderText;

  const auto fillStart = std::chrono::steady_clock::now();
  if (!FillStore(folder, site.BaseUrl())) {
    state.SkipWithError("the store could not be filled");
    return;
  }
  const double fillSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - fillStart).count();

  double runSeconds = 0;
  for (auto _ : state) {
    MemoryWindow window;
    window.recordCalls = false;
    window.Text(ControlId::编辑框_翻页地址) = site.ListingTemplate();
    window.Text(ControlId::编辑框_目标页号) = std::to_string(kPages);
    window.Kept(Setting::delayMs) = "0";
    window.Kept(Setting::skipSaved) = "1";
    std::atomic<bool> stop{false};
    StepResults results;
    CollectionRunOptions options;
    options.outputFolder = folder;
    struct Silent final : CollectionRunObserver {
      void On(const RunStarted&) override {}
      void On(const ListingPageStarted&) override {}
      void On(const ListingPageFailed&) override {}
      void On(const AddressSkipped&) override {}
      void On(const ArticleStarted&) override {}
      void On(const ArticleSaved&) override {}
      void On(const ArticleNotRecorded&) override {}
      void On(const ArticleFailed&) override {}
      void On(const RunEnded&) override {}
      void On(const ArticleSkipped&) override {}
      void On(const RunRefused&) override {}
      void On(const LeftTemporaryFilesRemoved&) override {}
      void On(const CrawlDelayAsked&) override {}
    } silent;
    const auto start = std::chrono::steady_clock::now();
    RunCollection(window, stop, results, silent, options);
    runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double links = kPages * kArticlesPerPage + 1.0;  // page 1 also lists a link that answers 404
  state.counters["recorded_articles"] = kPages * kArticlesPerPage;
  state.counters["fill_s"] = fillSeconds;
  state.counters["run_s"] = runSeconds;
  state.counters["us_per_skipped_link"] = 1e6 * runSeconds / links;
  state.counters["store_MB"] = static_cast<double>(StoreBytes(folder)) / (1024.0 * 1024.0);
  std::error_code error;
  fs::remove_all(folder, error);
}

constexpr int kSavedArticles = 200;
const std::string kArticleBody(10 * 1024, 'x');

fs::path NewFolder() {
  std::string folderText = (fs::temp_directory_path() / "gleaner-save-bench-XXXXXX").string();
  if (mkdtemp(folderText.data()) == nullptr) return {};
  return folderText;
}

// Each article saved through the output folder's session, as a run saves it.
void BM_SaveArticleFlushed(benchmark::State& state) {
  for (auto _ : state) {
    const fs::path folder = NewFolder();
    auto opening = OutputFolderSession::Open(folder, "bench");
    if (!opening) {
      state.SkipWithError("the store could not be opened");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (int n = 1; n <= kSavedArticles; ++n) {
      if (!opening->session->Save("http://bench.test/" + std::to_string(n) + ".html", "title" + std::to_string(n),
                                  kArticleBody, n, FileEncoding::utf8)) {
        state.SkipWithError("an article could not be saved");
      }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["ms_per_article"] = 1e3 * seconds / kSavedArticles;
    opening->session.reset();
    std::error_code error;
    fs::remove_all(folder, error);
  }
}

// The same files written and renamed without a flush, and the same rows
// committed into the program's store with synchronous=NORMAL (written to the
// log, not waited for on the disk).
void BM_SaveArticleUnflushed(benchmark::State& state) {
  for (auto _ : state) {
    const fs::path folder = NewFolder();
    if (!StateStore::Open(folder)) {
      state.SkipWithError("the store could not be made");
      return;
    }
    sqlite3* database = nullptr;
    sqlite3_open((folder / kStateStoreName).c_str(), &database);
    sqlite3_exec(database, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(database,
                       "INSERT INTO articles (url, title, file, body_sha256, first_saved, last_saved, last_status, "
                       "listing_position) VALUES (?1, 'title', ?2, 'sha', 't', 't', 'saved', 1)",
                       -1, &insert, nullptr);
    const auto start = std::chrono::steady_clock::now();
    for (int n = 1; n <= kSavedArticles; ++n) {
      const fs::path temporary = folder / (".part" + std::to_string(n));
      const std::string name = "title" + std::to_string(n) + ".txt";
      std::FILE* file = std::fopen(temporary.c_str(), "wb");
      std::fwrite(kArticleBody.data(), 1, kArticleBody.size(), file);
      std::fclose(file);
      fs::rename(temporary, folder / name);
      const std::string url = "http://bench.test/" + std::to_string(n) + ".html";
      sqlite3_bind_text(insert, 1, url.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("a row could not be written");
      sqlite3_reset(insert);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["ms_per_article"] = 1e3 * seconds / kSavedArticles;
    sqlite3_finalize(insert);
    sqlite3_close(database);
    std::error_code error;
    fs::remove_all(folder, error);
  }
}

}  // namespace

BENCHMARK(BM_SaveArticleFlushed)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveArticleUnflushed)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SkipSavedOverLargeStore)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

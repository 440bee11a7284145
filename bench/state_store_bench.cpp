// A run that skips saved articles over a store of 100,000 recorded articles:
// the sample site lists them on 100 pages of 1,000, the store records every
// one as saved and its file is in the folder, so the run fetches the listing
// pages only. The figures are the time to fill the store, the run's time, the
// time per skipped link (the listing pages' fetch included) and the store's size.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "run/collection_run.h"
#include "run/memory_window.h"
#include "run/state_store.h"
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
  {
    StoreProblem problem = StoreProblem::none;
    std::unique_ptr<StateStore> store = StateStore::Open(folder, problem);
    for (int n = 1; n <= kPages * kArticlesPerPage; ++n) {
      const std::string name = std::to_string(n) + ".txt";
      std::ofstream(folder / name) << "body";
      store->RecordSaved(site.BaseUrl() + "/news/" + std::to_string(n) + ".html", "title", name, "sha", n);
    }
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
      void On(const ArticleFailed&) override {}
      void On(const RunEnded&) override {}
      void On(const ArticleSkipped&) override {}
      void On(const RunRefused&) override {}
      void On(const LeftTemporaryFilesRemoved&) override {}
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

}  // namespace

BENCHMARK(BM_SkipSavedOverLargeStore)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

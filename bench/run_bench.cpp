// A whole collection run of 2,000 articles (40 listing pages of 50) from the
// sample site on loopback, with the window held in memory and the files
// written to a temporary desktop. The run pauses 5 ms after every article and
// every listing page, so those pauses set a floor; the figures are the total
// time, the floor, the time per article above the floor, and the peak memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "run/collection_run.h"
#include "run/memory_window.h"
#include "tools/sample_site/sample_site.h"

namespace {

constexpr int kPages = 40;
constexpr int kArticlesPerPage = 50;
constexpr double kPauseSeconds = 0.005;

double PeakMemoryMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss counts kilobytes
}

void BM_CollectionRun(benchmark::State& state) {
  SampleSite site({.pages = kPages, .articlesPerPage = kArticlesPerPage});
  if (!site.Start()) {
    state.SkipWithError("the sample site did not start");
    return;
  }
  const double memoryBefore = PeakMemoryMegabytes();
  int articles = 0;
  int saved = 0;
  double totalSeconds = 0;
  for (auto _ : state) {
    MemoryWindow window;
    window.recordCalls = false;
    window.Text(ControlId::编辑框_翻页地址) = site.ListingTemplate();
    window.Text(ControlId::编辑框_目标页号) = std::to_string(kPages);
    articles = 0;
    saved = 0;
    window.afterCall = [&](const WindowCall& call) {
      if (call.kind != WindowCall::Kind::AppendText || call.text.ends_with("\r\n")) return;
      ++articles;  // the address part of an article's log line
    };
    std::atomic<bool> stop{false};
    StepResults results;
    const auto start = std::chrono::steady_clock::now();
    RunCollection(window, stop, results);
    totalSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    saved = std::atoi(window.Text(ControlId::主窗口).c_str());
  }
  const double pauses = articles + kPages;
  const double floorSeconds = pauses * kPauseSeconds;
  state.counters["articles"] = articles;
  state.counters["saved"] = saved;
  state.counters["pauses"] = pauses;
  state.counters["total_s"] = totalSeconds;
  state.counters["pause_floor_s"] = floorSeconds;
  state.counters["above_floor_ms_per_article"] = articles > 0 ? 1000 * (totalSeconds - floorSeconds) / articles : 0;
  state.counters["peak_rss_MB"] = PeakMemoryMegabytes();
  state.counters["rss_growth_MB"] = PeakMemoryMegabytes() - memoryBefore;
}

}  // namespace

BENCHMARK(BM_CollectionRun)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // pauses run the event loop, as on the worker thread
  std::string home = (std::filesystem::temp_directory_path() / "gleaner-run-bench-XXXXXX").string();
  if (mkdtemp(home.data()) == nullptr) return 1;
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::error_code error;
  std::filesystem::remove_all(home, error);
  return 0;
}

// How long the real window's log box takes to show a large text, and how long
// the window keeps another request waiting meanwhile. A worker sets or appends
// 1, 8 and 64 MiB of three kinds of text (one run with no break opportunity,
// an inline data: image, ordinary article lines), as the run and the step
// tests do; a probe thread asks the window for a setting every 10 ms from the
// call until the first paint after it is over. Figures: the call's time
// (carried to the window thread and served there) and the probe's longest wait.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "run/step_results.h"
#include "text/gbk_codec.h"
#include "ui/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;
using Id = ControlId;

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr auto kProbeInterval = std::chrono::milliseconds(10);

enum class Kind { UnbreakableRun, DataImage, OrdinaryLines };
enum class Operation { Set, Append };

std::string MakeText(Kind kind, std::size_t size) {
  std::string text;
  text.reserve(size);
  switch (kind) {
    case Kind::UnbreakableRun:
      while (text.size() < size) text += "abcdefghijklmnopqrstuvwxyz0123456789";
      break;
    case Kind::DataImage:
      text = "<img src=\"data:image/png;base64,";
      while (text.size() + 3 < size)
        text += "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";
      text += "\">";
      break;
    case Kind::OrdinaryLines: {
      const std::string line =
          Utf8ToGbk("<p>这是一篇新闻的正文，有标点也有空格。 A line of ordinary words 123.</p>\r\n");
      while (text.size() < size) text += line;
      break;
    }
  }
  text.resize(size, 'x');
  return text;
}

void BM_LogBoxShowsText(benchmark::State& state, Kind kind, Operation operation) {
  const std::size_t size = static_cast<std::size_t>(state.range(0)) * kMiB;
  const std::string text = MakeText(kind, size);
  StepResults results;
  MainWindow window(results);
  window.show();
  QApplication::processEvents();

  for (auto _ : state) {
    window.SetText(Id::编辑框_综合记录, operation == Operation::Append ? Utf8ToGbk("【第①步】 日志的开头\r\n") : "");
    QApplication::processEvents();
    std::atomic<bool> probing = true;
    std::atomic<bool> probeEnded = false;
    double longestWaitMs = 0;
    std::thread probe([&] {
      while (probing) {
        const auto start = Clock::now();
        window.GetText(Id::编辑框_标题左边);
        longestWaitMs =
            std::max(longestWaitMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        std::this_thread::sleep_for(kProbeInterval);
      }
      probeEnded = true;
    });
    double callMs = 0;
    QEventLoop loop;
    std::thread worker([&] {
      const auto start = Clock::now();
      if (operation == Operation::Set) {
        window.SetText(Id::编辑框_综合记录, text);
      } else {
        window.AppendText(Id::编辑框_综合记录, text);
      }
      callMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      // Once the call is served, let the window paint what it now shows.
      QMetaObject::invokeMethod(
          &loop,
          [&] {
            window.Control(Id::编辑框_综合记录)->repaint();
            loop.quit();
          },
          Qt::QueuedConnection);
    });
    const auto start = Clock::now();
    loop.exec();
    const double untilPaintedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    worker.join();
    // The probe may be waiting for the window thread: serve it until it ends.
    probing = false;
    while (!probeEnded) QApplication::processEvents(QEventLoop::AllEvents, 10);
    probe.join();
    state.counters["call_ms"] = callMs;
    state.counters["until_painted_ms"] = untilPaintedMs;
    state.counters["longest_window_wait_ms"] = longestWaitMs;
  }
}

// Each text at 1, 8 and 64 MiB, measured once: a second round would only show
// the layout caches warm.
void LogBoxCases(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1)->Arg(8)->Arg(64)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK_CAPTURE(BM_LogBoxShowsText, set_unbreakable_run, Kind::UnbreakableRun, Operation::Set)->Apply(LogBoxCases);
BENCHMARK_CAPTURE(BM_LogBoxShowsText, append_unbreakable_run, Kind::UnbreakableRun, Operation::Append)
    ->Apply(LogBoxCases);
BENCHMARK_CAPTURE(BM_LogBoxShowsText, set_data_image, Kind::DataImage, Operation::Set)->Apply(LogBoxCases);
BENCHMARK_CAPTURE(BM_LogBoxShowsText, append_data_image, Kind::DataImage, Operation::Append)->Apply(LogBoxCases);
BENCHMARK_CAPTURE(BM_LogBoxShowsText, set_ordinary_lines, Kind::OrdinaryLines, Operation::Set)->Apply(LogBoxCases);
BENCHMARK_CAPTURE(BM_LogBoxShowsText, append_ordinary_lines, Kind::OrdinaryLines, Operation::Append)
    ->Apply(LogBoxCases);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

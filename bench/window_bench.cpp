// How quickly the real window serves a request from the worker while the log
// grows: a worker thread appends 20,000 article lines to the log box, as a
// long run does, and times each request from the call to its return (the
// request is carried to the window thread and served there). The figures are
// the median and the 99th percentile of the first and the last 1,000 requests,
// and a settings read made once the log holds every line.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "run/step_results.h"
#include "text/gbk_codec.h"
#include "ui/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLines = 20000;
constexpr int kSample = 1000;

double Percentile(std::vector<double> microseconds, double fraction) {
  std::sort(microseconds.begin(), microseconds.end());
  return microseconds[static_cast<std::size_t>(fraction * (microseconds.size() - 1))];
}

void BM_WindowRequestsWhileTheLogGrows(benchmark::State& state) {
  StepResults results;
  MainWindow window(results);
  window.show();
  const std::string address = Utf8ToGbk("文章地址：http://127.0.0.1:8808/news/12345.html");
  const std::string ending = Utf8ToGbk(" 【采集成功：第12345篇新闻的标题】\r\n");

  for (auto _ : state) {
    window.SetText(ControlId::编辑框_综合记录, "");
    std::vector<double> latencies;
    latencies.reserve(2 * kLines);
    double settingsReadMicroseconds = 0;
    QEventLoop loop;
    std::thread worker([&] {
      const auto timed = [&](auto request) {
        const auto start = Clock::now();
        request();
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      };
      for (int i = 0; i < kLines; ++i) {
        latencies.push_back(timed([&] { window.AppendText(ControlId::编辑框_综合记录, address); }));
        latencies.push_back(timed([&] { window.AppendText(ControlId::编辑框_综合记录, ending); }));
      }
      settingsReadMicroseconds = timed([&] { window.GetText(ControlId::编辑框_标题左边); });
      QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();

    const std::vector<double> first(latencies.begin(), latencies.begin() + kSample);
    const std::vector<double> last(latencies.end() - kSample, latencies.end());
    state.counters["first_median_us"] = Percentile(first, 0.5);
    state.counters["first_p99_us"] = Percentile(first, 0.99);
    state.counters["last_median_us"] = Percentile(last, 0.5);
    state.counters["last_p99_us"] = Percentile(last, 0.99);
    state.counters["settings_read_at_end_us"] = settingsReadMicroseconds;
    state.counters["log_lines"] = kLines;
  }
}

}  // namespace

BENCHMARK(BM_WindowRequestsWhileTheLogGrows)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

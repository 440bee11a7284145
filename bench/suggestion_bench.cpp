// 自动识别 on every test layout: the rules suggested from the live pages, a
// collection with them, and how close it comes to the true articles.
// Figures only; each layout runs once and reports its scores as counters.
#include <benchmark/benchmark.h>

#include "tools/site_layouts/suggestion_score.h"

namespace {

void BM_SuggestAndCollect(benchmark::State& state) {
  const SiteLayout& layout = SiteLayouts()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(layout.name);
  SuggestionScore score;
  for (auto _ : state) score = ScoreSuggestion(layout);
  state.counters["link_P"] = score.linkPrecision;
  state.counters["link_R"] = score.linkRecall;
  state.counters["titles"] = score.articles ? static_cast<double>(score.titlesExact) / score.articles : 0;
  state.counters["body_P"] = score.bodyPrecision;
  state.counters["body_R"] = score.bodyRecall;
}

void AllLayouts(benchmark::internal::Benchmark* benchmark) {
  for (std::size_t i = 0; i < SiteLayouts().size(); ++i) benchmark->Arg(static_cast<int>(i));
}

BENCHMARK(BM_SuggestAndCollect)->Apply(AllLayouts)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

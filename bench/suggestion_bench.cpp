// 自动识别 on every test layout and on the saved pages of real sites: the
// rules suggested from the live pages, a collection with them, and how close
// it comes to the true articles. Figures only; each site runs once and
// reports its scores as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "suggest/article_rule_suggestion.h"
#include "suggest/link_rule_suggestion.h"
#include "text/gbk_codec.h"
#include "tools/site_layouts/real_pages.h"
#include "tools/site_layouts/real_site.h"
#include "tools/site_layouts/suggestion_score.h"

namespace {

void Report(benchmark::State& state, const SuggestionScore& score) {
  state.counters["link_P"] = score.linkPrecision;
  state.counters["link_R"] = score.linkRecall;
  state.counters["titles"] = score.articles ? static_cast<double>(score.titlesExact) / score.articles : 0;
  state.counters["body_P"] = score.bodyPrecision;
  state.counters["body_R"] = score.bodyRecall;
  state.counters["body_F1"] = score.bodyF1;
  state.counters["fetches"] = score.fetches;
  // Why the link part was not decided (a SuggestionFailure), when it was not.
  if (!score.suggestion.links.found) state.counters["link_failure"] = static_cast<int>(score.suggestion.links.failure);
}

void BM_SuggestAndCollect(benchmark::State& state) {
  const SiteLayout& layout = SiteLayouts()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(layout.name);
  SuggestionScore score;
  for (auto _ : state) score = ScoreSuggestion(layout);
  Report(state, score);
}

void AllLayouts(benchmark::internal::Benchmark* benchmark) {
  for (std::size_t i = 0; i < SiteLayouts().size(); ++i) benchmark->Arg(static_cast<int>(i));
}

BENCHMARK(BM_SuggestAndCollect)->Apply(AllLayouts)->Iterations(1)->Unit(benchmark::kMillisecond);

const std::vector<RealSite>& RealSites(std::string& missing) {
  static std::string why;
  static const std::vector<RealSite> sites = ReadRealSites(
      RealPagesFolder(), why, [](std::string_view name) { return !IsSetAside(name) || MeasureSetAside(); });
  missing = why;
  return sites;
}

// Body F1 per page of two single-page extractors on the same pages, as
// ../shared/real-pages/README.md gives them, averaged per site.
struct ExtractorFigures {
  std::string_view site;
  double a, b;
};
constexpr ExtractorFigures kExtractors[] = {
    {"baijiahao", 1.00, 1.00},
    {"guancha", (1.00 + 1.00 + 0.99) / 3, (0.94 + 0.89 + 0.96) / 3},
    {"ifeng", 1.00, 1.00},
    {"toutiao", 1.00, 1.00},
};

// The scores of the real sites measured so far in this run, for the means.
std::vector<std::pair<std::string, SuggestionScore>>& MeasuredSites() {
  static std::vector<std::pair<std::string, SuggestionScore>> measured;
  return measured;
}

void BM_RealSite(benchmark::State& state) {
  std::string missing;
  const std::vector<RealSite>& sites = RealSites(missing);
  if (static_cast<std::size_t>(state.range(0)) >= sites.size()) {
    state.SkipWithError(missing.empty() ? "no such site" : missing.c_str());
    for (auto _ : state) {
    }
    return;
  }
  const RealSite& site = sites[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(site.name + (IsSetAside(site.name) ? " (set aside)" : ""));
  SuggestionScore score;
  for (auto _ : state) {
    RealSiteServer server(site);
    if (server.Start()) score = ScoreSuggestion(server.UnderTest());
  }
  Report(state, score);
  // GLEANER_BENCH_SHOW_RULES=1 prints the suggested link rules of each site.
  if (const char* show = std::getenv("GLEANER_BENCH_SHOW_RULES"); show && std::string_view(show) == "1") {
    const LinkRuleSuggestion& links = score.suggestion.links;
    std::fprintf(stderr, "%s: region [%s] [%s] link [%s] [%s] include [%s] exclude [%s] pages %zu/%zu\n",
                 site.name.c_str(), GbkToUtf8(links.regionBefore).c_str(), GbkToUtf8(links.regionAfter).c_str(),
                 GbkToUtf8(links.linkPrefix).c_str(), GbkToUtf8(links.linkSuffix).c_str(),
                 GbkToUtf8(links.includeLines).c_str(), GbkToUtf8(links.excludeLines).c_str(),
                 links.firstPageLinks.size(), links.secondPageLinks.size());
  }
  MeasuredSites().emplace_back(site.name, score);
  for (const ExtractorFigures& figures : kExtractors) {
    if (figures.site == site.name) {
      state.counters["A_F1"] = figures.a;
      state.counters["B_F1"] = figures.b;
    }
  }
}

void AllRealSites(benchmark::internal::Benchmark* benchmark) {
  std::string missing;
  const std::size_t count = RealSites(missing).size();
  if (count == 0) std::fprintf(stderr, "%s\n", missing.c_str());
  if (!MeasureSetAside()) std::fprintf(stderr, "the set-aside real sites are skipped\n");
  for (std::size_t i = 0; i < std::max<std::size_t>(count, 1); ++i) benchmark->Arg(static_cast<int>(i));
}

BENCHMARK(BM_RealSite)->Apply(AllRealSites)->Iterations(1)->Unit(benchmark::kMillisecond);

// The means of the real sites measured before it in this run: argument 0
// over the sites developed on, 1 over the sites set aside.
void BM_RealSitesMean(benchmark::State& state) {
  const bool setAside = state.range(0) == 1;
  state.SetLabel(setAside ? "set-aside sites" : "developed-on sites");
  for (auto _ : state) {
  }
  double sums[7] = {};
  int count = 0;
  for (const auto& [name, score] : MeasuredSites()) {
    if (IsSetAside(name) != setAside) continue;
    ++count;
    const double figures[7] = {score.linkPrecision,
                               score.linkRecall,
                               score.articles ? static_cast<double>(score.titlesExact) / score.articles : 0,
                               score.bodyPrecision,
                               score.bodyRecall,
                               score.bodyF1,
                               static_cast<double>(score.fetches)};
    for (int i = 0; i < 7; ++i) sums[i] += figures[i];
  }
  if (count == 0) {
    state.SkipWithError("no site of this set was measured");
    return;
  }
  static constexpr const char* kNames[7] = {"link_P", "link_R", "titles", "body_P", "body_R", "body_F1", "fetches"};
  for (int i = 0; i < 7; ++i) state.counters[kNames[i]] = sums[i] / count;
  state.counters["sites"] = count;
}

BENCHMARK(BM_RealSitesMean)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Cost on hostile article pages: ten pages of one repeated block, every tag a
// candidate marker that occurs everywhere, under a title a quarter of the page
// long made of separators. The time should grow as the pages do.
void BM_ArticleRulesOnRepeatedBlocks(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0));
  std::vector<ArticlePage> pages;
  for (int i = 0; i < 10; ++i) {
    // A title of separators only: every piece of it is shared by all pages.
    std::string title;
    while (title.size() < bytes / 4) title += "x_";
    std::string page = "<html><head><title>" + title + std::to_string(i) + "</title></head><body>";
    const std::string block = "<div class=\"a\"><p>" + Utf8ToGbk("正文文字") + std::to_string(i) + "</p></div>\n";
    while (page.size() < bytes) page += block;
    pages.push_back({"http://h/" + std::to_string(i), page + "</body></html>"});
  }
  for (auto _ : state) benchmark::DoNotOptimize(SuggestArticleRules(pages));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes * pages.size()));
}

BENCHMARK(BM_ArticleRulesOnRepeatedBlocks)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Cost on hostile listing pages: every item the same markup, so that each
// tag near the feed is a candidate marker occurring all over both pages, with
// headline links whose addresses differ between the pages; `nested` puts each
// item inside the one before it, as deep as the parser indexes. The time
// should grow as the pages do.
std::string HostileListing(std::size_t bytes, int page, bool nested) {
  std::string html = "<html><body><div class=\"feed\">";
  std::string closing;
  for (int n = 0; html.size() < bytes; ++n) {
    html += "<div class=\"item\"><a href=\"/a/" + std::to_string(page * 1'000'000 + n) + ".html\">" +
            Utf8ToGbk("一条足够长的新闻标题") + "</a><p>x</p>";
    if (nested) {
      closing += "</div>";
    } else {
      html += "</div>";
    }
  }
  return html + closing + "</div></body></html>";
}

void BM_LinkRulesOnHostileListings(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0));
  const bool nested = state.range(1) == 1;
  state.SetLabel(nested ? "nested items" : "repeated items");
  const std::string first = HostileListing(bytes, 1, nested), second = HostileListing(bytes, 2, nested);
  for (auto _ : state) benchmark::DoNotOptimize(SuggestLinkRules("http://h/list_(*).html", first, second));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (first.size() + second.size())));
}

BENCHMARK(BM_LinkRulesOnHostileListings)
    ->Args({100'000, 0})
    ->Args({1'000'000, 0})
    ->Args({100'000, 1})
    ->Args({1'000'000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

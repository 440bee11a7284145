// The title and body rules suggested straight from the saved article pages of
// the real sites (../shared/real-pages), without listing pages or a server:
// how close steps 4 to 6 with them come to the labelled titles and bodies.
//
// Each site runs twice: its saved pages as they are, and a feed of ten
// articles that serves the saved pages again and again, each time under a
// headline of its own (the page's headline replaced everywhere it is written),
// as a site whose articles share a template and some of whose sampled
// articles are one page. Set GLEANER_ARTICLE_BENCH_VERBOSE=1 to see the rules
// and per page what they cut, 2 for the body's element, 3 for the title's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "pipeline/filter_rules.h"
#include "pipeline/marker_cutting.h"
#include "pipeline/text_cleaning.h"
#include "suggest/article_rule_suggestion.h"
#include "suggest/body_block.h"
#include "suggest/rule_suggestion.h"
#include "suggest/title_element.h"
#include "text/gbk_codec.h"
#include "tools/site_layouts/real_pages.h"
#include "tools/site_layouts/site_content.h"
#include "tools/site_layouts/suggestion_score.h"

namespace {

constexpr int kRepeatedFeed = 10;

const std::vector<RealSite>& Sites(std::string& missing) {
  static std::string why;
  static const std::vector<RealSite> sites =
      ReadRealSites(RealPagesFolder(), why, [](std::string_view site) { return !IsSetAside(site); });
  missing = why;
  return sites;
}

std::string ReplacedEverywhere(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

struct SampledArticle {
  ArticlePage page;
  std::string title, body;  // the truth, UTF-8
};

// The saved pages sampled: all of them, or those GLEANER_ARTICLE_BENCH_FILES
// names ("1.html,2.html": one template of a site whose pages have two).
std::vector<const RealArticle*> Chosen(const RealSite& site) {
  const char* files = std::getenv("GLEANER_ARTICLE_BENCH_FILES");
  std::vector<const RealArticle*> chosen;
  for (const RealArticle& article : site.articles) {
    if (!files || ("," + std::string(files) + ",").find("," + article.file + ",") != std::string::npos) {
      chosen.push_back(&article);
    }
  }
  return chosen.empty() ? std::vector<const RealArticle*>{&site.articles.front()} : chosen;
}

std::vector<SampledArticle> Sample(const RealSite& site, bool repeated) {
  std::vector<SampledArticle> sample;
  const std::vector<const RealArticle*> chosen = Chosen(site);
  const int count = repeated ? kRepeatedFeed : static_cast<int>(chosen.size());
  for (int n = 0; n < count; ++n) {
    const RealArticle& article = *chosen[static_cast<std::size_t>(n) % chosen.size()];
    std::string html = article.html, title = article.title;
    if (repeated) {
      title = ArticleContent(n + 1).title;
      html = ReplacedEverywhere(html, article.title, title);
    }
    // The characters GBK lacks are told apart as a fetch with stand-ins tells them.
    StandInTable standIns;
    sample.push_back({WithoutStandIns("http://h/" + std::to_string(n + 1), Utf8ToGbk(html, standIns), &standIns), title,
                      article.body});
  }
  return sample;
}

void PrintRules(const RealSite& site, const ArticleRuleSuggestion& s) {
  std::fprintf(stderr,
               "== %s\n title %s (held %zu/%zu, failure %d): [%s] [%s]\n body %s (held %zu/%zu, failure %d): [%s] "
               "[%s]\n find lines: [%s]\n",
               site.name.c_str(), s.title.found ? "found" : "not found", s.title.held, s.title.sampled,
               static_cast<int>(s.title.failure), GbkToUtf8(s.titleBefore).c_str(), GbkToUtf8(s.titleAfter).c_str(),
               s.body.found ? "found" : "not found", s.body.held, s.body.sampled, static_cast<int>(s.body.failure),
               GbkToUtf8(s.bodyBefore).c_str(), GbkToUtf8(s.bodyAfter).c_str(), GbkToUtf8(s.findLines).c_str());
}

void BM_ArticleRulesOnSavedPages(benchmark::State& state) {
  std::string missing;
  const std::vector<RealSite>& sites = Sites(missing);
  const auto index = static_cast<std::size_t>(state.range(0));
  if (index >= sites.size()) {
    state.SkipWithError(missing.empty() ? "no such site" : missing.c_str());
    for (auto _ : state) {
    }
    return;
  }
  const RealSite& site = sites[index];
  const bool repeated = state.range(1) != 0;
  state.SetLabel(site.name + (repeated ? " repeated" : ""));
  const std::vector<SampledArticle> sample = Sample(site, repeated);
  std::vector<ArticlePage> pages;
  for (const SampledArticle& article : sample) pages.push_back(article.page);
  ArticleRuleSuggestion s;
  for (auto _ : state) s = SuggestArticleRules(pages);
  const char* verbose = std::getenv("GLEANER_ARTICLE_BENCH_VERBOSE");
  if (verbose && std::string_view(verbose) == "1") PrintRules(site, s);
  BodyOverlap bodies;
  int titles = 0;
  for (const SampledArticle& article : sample) {
    const std::string_view page = article.page.source;
    const std::string title = CleanTitle(CutByPairs(page, s.titleBefore, s.titleAfter));
    titles += !title.empty() && title == CleanTitle(Utf8ToGbk(article.title));
    const std::string body = ApplyReplaceRules(CleanBody(CutByPairs(page, s.bodyBefore, s.bodyAfter)), s.findLines, "");
    const BodyOverlap overlap = CompareBodies(body, Utf8ToGbk(article.body));
    bodies += overlap;
    if (verbose && std::string_view(verbose) == "3") {
      const HtmlElementIndex index(page);
      const std::string title = PageTitleText(page, index), og = OgTitleText(page, index);
      const int found = FindTitleElement(page, index, {title, og});
      std::fprintf(stderr, "%s elements %zu title [%s] og [%s] element %d %s\n", article.page.address.c_str(),
                   index.Elements().size(), GbkToUtf8(title).c_str(), GbkToUtf8(og).c_str(), found,
                   found >= 0 ? index.Elements()[static_cast<std::size_t>(found)].tag.c_str() : "");
    }
    if (verbose && std::string_view(verbose) == "2") {
      const HtmlElementIndex index(page);
      const auto range = FindBodyRange(page, index);
      if (range) {
        const std::string_view found = page.substr(range->begin, range->end - range->begin);
        std::fprintf(stderr, "%s body element %zu..%zu\n  BEGINS %s\n  ENDS %s\n", article.page.address.c_str(),
                     range->begin, range->end, GbkToUtf8(found.substr(0, 300)).c_str(),
                     GbkToUtf8(found.substr(found.size() > 300 ? found.size() - 300 : 0)).c_str());
      }
    }
    if (verbose && std::string_view(verbose) == "1") {
      std::fprintf(stderr, " %s title [%.200s] body P %.3f R %.3f\n", article.page.address.c_str(),
                   GbkToUtf8(title).c_str(), overlap.Precision(), overlap.Recall());
    }
  }
  state.counters["titles"] = static_cast<double>(titles) / static_cast<double>(sample.size());
  state.counters["body_P"] = bodies.Precision();
  state.counters["body_R"] = bodies.Recall();
  state.counters["body_F1"] = bodies.F1();
  state.counters["utf8"] = s.utf8Files;
  state.counters["lacking"] = static_cast<double>(s.charactersGbkLacks);
}

void EverySite(benchmark::internal::Benchmark* benchmark) {
  std::string missing;
  const std::size_t count = Sites(missing).size();
  if (count == 0) std::fprintf(stderr, "%s\n", missing.c_str());
  for (std::size_t i = 0; i < std::max<std::size_t>(count, 1); ++i) {
    for (int repeated : {0, 1}) benchmark->Args({static_cast<int>(i), repeated});
  }
}

BENCHMARK(BM_ArticleRulesOnSavedPages)->Apply(EverySite)->Iterations(1)->Unit(benchmark::kMillisecond);

// Cost on hostile article pages: ten pages of nested blocks, each a punctuated
// paragraph beside a link (every block a prose block and every ancestor a
// candidate for the body's element), the same short lines again and again
// (candidates for find lines in every body), a character GBK lacks at every
// other paragraph and an og:title tag. The time should grow as the pages do.
void BM_ArticleRulesOnHostilePages(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0));
  std::vector<ArticlePage> pages;
  for (int i = 0; i < 10; ++i) {
    const std::string title = "Headline " + std::to_string(i);
    std::string page = "<html><head><title>" + title + " - Site</title><meta property=\"og:title\" content=\"" + title +
                       "\"></head><body><h1>" + title + "</h1>";
    std::vector<std::size_t> lacking;
    for (int depth = 0; depth < 200; ++depth) page += "<div>";
    for (int block = 0; page.size() < bytes; ++block) {
      page += "<div class=\"b\"><p>A sentence, with a comma and a full stop. " + std::to_string(block % 7) +
              "</p>\r\nsame line\r\n<a href=\"/x\">link text beside it</a>";
      if (block % 2 == 0) {
        lacking.push_back(page.size());
        page += "?";
      }
      page += "</div>\n";
    }
    for (int depth = 0; depth < 200; ++depth) page += "</div>";
    pages.push_back({"http://h/" + std::to_string(i), page + "</body></html>", lacking});
  }
  for (auto _ : state) benchmark::DoNotOptimize(SuggestArticleRules(pages));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes * pages.size()));
}

BENCHMARK(BM_ArticleRulesOnHostilePages)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

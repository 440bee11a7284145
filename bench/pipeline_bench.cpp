// The article pipeline as a run applies it to one fetched page: title and body
// cut by marker pairs, cleaned, the body rewritten by the window's initial
// rules and all three filters.
//
// - A dense article page (years, digit runs, phone numbers, addresses, ad
//   words, entities, inline tags; the body about 45% of the page) at 20 KB,
//   200 KB, 2 MB and 20 MB, each beside a memcpy of the same page: the time
//   per MB should stay flat and the pipeline within about 100 memcpys.
// - Hostile bodies, each at 100 KB and 1 MB: 10 times the input should cost
//   about 10 times the time, never more.
// - Link extraction over a listing region of 10 000 links.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "pipeline/filter_rules.h"
#include "pipeline/link_extraction.h"
#include "pipeline/marker_cutting.h"
#include "pipeline/text_cleaning.h"
#include "text/gbk_codec.h"

namespace {

constexpr std::int64_t kKB = 1024;
constexpr std::int64_t kMB = 1024 * 1024;

// The window's initial markers and rules.
const std::string kTitleBefore = "<div id=\"main_title\">";
const std::string kBodyBefore = "<div id=\"main_content\">";
const std::string kAfter = "</div>";
const std::string& InitialFindLines() {
  static const std::string lines = Utf8ToGbk("微软\r\n来源\r\ncnBeta\r\n ");
  return lines;
}
const std::string kInitialReplaceLines = "[weiruan]";

std::string WrapAsPage(const std::string& head, const std::string& body, const std::string& foot) {
  return head + "</head><body>\r\n" + kTitleBefore + "<h1>" + Utf8ToGbk("2015年全市教育工作会议召开：回顾与展望") +
         "</h1>" + kAfter + "\r\n" + kBodyBefore + "\r\n" + body + kAfter + foot + "</div></body></html>";
}

// An article page of about `size` bytes: head with style and scripts, a
// navigation list, the title, a dense body of paragraphs (about 45% of the
// page) and a footer with more scripts.
std::string ArticlePage(std::size_t size) {
  std::mt19937 random(2024);
  const auto pick = [&](const std::vector<std::string>& pieces) -> const std::string& {
    return pieces[random() % pieces.size()];
  };
  const std::vector<std::string> sentences = {
      Utf8ToGbk("记者从有关部门获悉，2013年全市新建学校二十所，投资12亿元，"),
      Utf8ToGbk("据报道，该项目总投资约为三亿元，预计2015年底完工，2008年立项。"),
      Utf8ToGbk("专家表示，这一政策将对行业发展产生深远影响；"),
      Utf8ToGbk("欢迎关注官方微信公众号，联系电话：13812345678，QQ号：987654321，"),
      Utf8ToGbk("原文地址：http://www.example.com.cn/news/2014/index.shtml （来源：新华网）"),
      Utf8ToGbk("地址：北京市海淀区中关村大街27号，邮编100080，电话：010-62751234。"),
      "&nbsp;&nbsp;&ldquo;" + Utf8ToGbk("加盟代理") + "&rdquo;&amp;",
      Utf8ToGbk("微软发布新品 来源：cnBeta "),
      "<a href=\"/news/2016/1.html\">" + Utf8ToGbk("相关阅读") + "</a>",
      "<strong>" + Utf8ToGbk("重要提示") + "</strong><span style=\"color:red\">" + Utf8ToGbk("转载请注明出处") +
          "</span>",
      "<img src=\"/img/2014/08/a.jpg\" alt=\"\" />",
      Utf8ToGbk("本文摘要：图片来源于网络，版权归原作者所有（授权转载）。"),
  };
  const std::vector<std::string> chrome = {
      "<script type=\"text/javascript\">var _hmt = _hmt || [];(function(){var hm = document.createElement(\"script\");"
      "hm.src = \"//hm.example.com/hm.js?0123456789abcdef\";})();</script>\r\n",
      "<style>.nav li{float:left;margin:0 8px}.main{width:960px}</style>\r\n",
      "<li><a href=\"/news/2024/" + std::to_string(random() % 100000) + ".html\" target=\"_blank\">" +
          Utf8ToGbk("新闻标题示例文字") + "</a></li>\r\n",
      "<div class=\"ad\"><iframe src=\"/ad/banner.html\" width=\"728\" height=\"90\"></iframe></div>\r\n",
      "<meta name=\"keywords\" content=\"" + Utf8ToGbk("新闻,资讯,今日") + "\" />\r\n",
  };
  std::string head =
      "<!DOCTYPE html>\r\n<html><head><meta charset=\"gbk\"><title>" + Utf8ToGbk("新闻中心") + "</title>\r\n";
  while (head.size() < size * 30 / 100) head += pick(chrome);
  std::string body;
  while (body.size() < size * 45 / 100) {
    body += "<p>";
    for (int i = 0; i < 6; ++i) body += pick(sentences);
    body += "</p>\r\n";
    if (random() % 4 == 0) body += "\r\n  \r\n";
  }
  std::string foot = "\r\n<div class=\"footer\">";
  while (foot.size() < size * 25 / 100) foot += pick(chrome);
  return WrapAsPage(head, body, foot);
}

std::string ArticlePipeline(const std::string& page) {
  const std::string title = CleanTitle(CutByPairs(page, kTitleBefore, kAfter));
  std::string body = CleanBody(CutByPairs(page, kBodyBefore, kAfter));
  const std::string filtered =
      ApplyStepSix(body, InitialFindLines(), kInitialReplaceLines, [](BodyFilter) { return true; }).filtered;
  return title + filtered;
}

const std::string& DensePage(std::int64_t size) {
  static std::map<std::int64_t, std::string> pages;
  auto found = pages.find(size);
  if (found == pages.end()) found = pages.emplace(size, ArticlePage(static_cast<std::size_t>(size))).first;
  return found->second;
}

void ReportPages(benchmark::State& state, std::size_t pageSize) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(pageSize));
  state.SetItemsProcessed(state.iterations());
}

void BM_MemcpyPage(benchmark::State& state) {
  const std::string& page = DensePage(state.range(0));
  std::string copy(page.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), page.data(), page.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  ReportPages(state, page.size());
}

void BM_ArticlePipeline(benchmark::State& state) {
  const std::string& page = DensePage(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ArticlePipeline(page));
  ReportPages(state, page.size());
}

// The stages on their own, to see where the time of the pipeline goes.
void BM_CleanBodyOfPage(benchmark::State& state) {
  const std::string body = CutByPairs(DensePage(state.range(0)), kBodyBefore, kAfter);
  for (auto _ : state) benchmark::DoNotOptimize(CleanBody(body));
  ReportPages(state, body.size());
}

void BM_StepSixOfBody(benchmark::State& state) {
  const std::string cleaned = CleanBody(CutByPairs(DensePage(state.range(0)), kBodyBefore, kAfter));
  for (auto _ : state) {
    std::string body = cleaned;
    benchmark::DoNotOptimize(
        ApplyStepSix(body, InitialFindLines(), kInitialReplaceLines, [](BodyFilter) { return true; }));
  }
  ReportPages(state, cleaned.size());
}

// `unit` repeated to `size` bytes, then `tail`.
std::string Repeated(const std::string& head, const std::string& unit, std::size_t size, const std::string& tail) {
  std::string text = head;
  while (text.size() < size) text += unit;
  return text + tail;
}

// The hostile bodies, each put into a page and run through the whole pipeline.
struct HostileCase {
  const char* name;
  std::function<std::string(std::size_t)> body;
};

const std::vector<HostileCase>& HostileCases() {
  static const std::vector<HostileCase> cases = {
      {"script_close_then_open", [](std::size_t n) { return Repeated("</script>", "<script>x", n, ""); }},
      {"style_close_then_open", [](std::size_t n) { return Repeated("</style>", "<style>x", n, ""); }},
      {"lt_without_gt", [](std::size_t n) { return Repeated("", "a<", n, ""); }},
      {"lt_with_final_gt", [](std::size_t n) { return Repeated("", "a<", n, ">"); }},
      {"script_without_gt", [](std::size_t n) { return Repeated("", "<script", n, ""); }},
      {"amp_without_semicolon", [](std::size_t n) { return Repeated("", "&", n, ""); }},
      {"one_character", [](std::size_t n) { return Repeated("", Utf8ToGbk("号"), n, ""); }},
      {"digit_run", [](std::size_t n) { return Repeated("", "1234567890", n, ""); }},
      {"lf_run_before_cr", [](std::size_t n) { return Repeated("", "\n", n, "x\r\n"); }},
      {"find_text_repeated", [](std::size_t n) { return Repeated("", Utf8ToGbk("微软"), n, ""); }},
  };
  return cases;
}

void BM_HostileBody(benchmark::State& state) {
  const HostileCase& hostile = HostileCases()[static_cast<std::size_t>(state.range(0))];
  const std::string page = WrapAsPage("<html><head>", hostile.body(static_cast<std::size_t>(state.range(1))), "");
  state.SetLabel(hostile.name);
  for (auto _ : state) benchmark::DoNotOptimize(ArticlePipeline(page));
  ReportPages(state, page.size());
}

// A listing region of about `size` bytes of links; every tenth a page link
// that the exclude line rejects, every seventh without the include word.
std::string LinkRegion(std::size_t size) {
  std::string region;
  for (int i = 0; region.size() < size; ++i) {
    const std::string address = i % 10 == 0  ? "/news/?page=" + std::to_string(i / 10)
                                : i % 7 == 0 ? "/blog/" + std::to_string(i) + ".html"
                                : i % 3 == 0 ? "https://portal.sample.test/news/" + std::to_string(i) + ".html"
                                             : "/news/" + std::to_string(i) + ".html";
    region += "<a href=\"" + address + "\">" + Utf8ToGbk("标题") + "</a>\r\n";
  }
  return region;
}

void BM_ExtractLinks(benchmark::State& state) {
  const std::string region = LinkRegion(static_cast<std::size_t>(state.range(0)));
  TextList links;
  for (auto _ : state) {
    ExtractLinks("https://portal.sample.test/news/?page=(*)", region, "href=\"", "\"", "page\r\nblog", "news", links);
    benchmark::DoNotOptimize(links.data());
  }
  state.SetLabel(std::to_string(links.size()) + " links kept");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(region.size()));
}

void DenseSizes(benchmark::internal::Benchmark* b) {
  for (const std::int64_t size : {20 * kKB, 200 * kKB, 2 * kMB, 20 * kMB}) b->Arg(size);
}

void HostileSizes(benchmark::internal::Benchmark* b) {
  for (std::int64_t i = 0; i < static_cast<std::int64_t>(HostileCases().size()); ++i) {
    b->Args({i, 100 * kKB});
    b->Args({i, 1 * kMB});
  }
}

BENCHMARK(BM_MemcpyPage)->Apply(DenseSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArticlePipeline)->Apply(DenseSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CleanBodyOfPage)->Apply(DenseSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepSixOfBody)->Apply(DenseSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostileBody)->Apply(HostileSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractLinks)->Arg(100 * kKB)->Arg(1 * kMB)->Arg(4 * kMB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The article pipeline as a run applies it to one fetched page: title and body
// cut by marker pairs, cleaned, the body rewritten by the window's initial
// rules and all three filters. Measured on a generated ~200 KB GBK article page
// and on a 5 MB one, beside a memcpy of the same page; and link extraction over
// a listing region of 10 000 links.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "pipeline/filter_rules.h"
#include "pipeline/link_extraction.h"
#include "pipeline/marker_cutting.h"
#include "pipeline/text_cleaning.h"
#include "text/gbk_codec.h"

namespace {

// The window's initial markers and rules.
const std::string kTitleBefore = "<div id=\"main_title\">";
const std::string kBodyBefore = "<div id=\"main_content\">";
const std::string kAfter = "</div>";
const std::string& InitialFindLines() {
  static const std::string lines = Utf8ToGbk("微软\r\n来源\r\ncnBeta\r\n ");
  return lines;
}
const std::string kInitialReplaceLines = "[weiruan]";

// An article page of about `size` bytes: head with style and scripts, a
// navigation list, the title, a body of paragraphs (about a third of the page)
// and a footer with more scripts.
std::string ArticlePage(std::size_t size) {
  std::mt19937 random(2024);
  const auto pick = [&](const std::vector<std::string>& pieces) -> const std::string& {
    return pieces[random() % pieces.size()];
  };
  const std::vector<std::string> sentences = {
      Utf8ToGbk("记者从有关部门获悉，今年全市新建学校二十所，"),
      Utf8ToGbk("据报道，该项目总投资约为三亿元，预计2015年底完工。"),
      Utf8ToGbk("专家表示，这一政策将对行业发展产生深远影响；"),
      Utf8ToGbk("欢迎关注官方微信公众号，联系电话：13812345678，"),
      Utf8ToGbk("原文地址：http://www.example.com/news/index.html （来源：新华网）"),
      "&nbsp;&nbsp;",
      Utf8ToGbk("微软发布新品 来源：cnBeta "),
      "<a href=\"/news/2016/1.html\">" + Utf8ToGbk("相关阅读") + "</a>",
      "<strong>" + Utf8ToGbk("重要提示") + "</strong>",
      "<img src=\"/img/2014/08/a.jpg\" alt=\"\" />",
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
  std::string head = "<!DOCTYPE html>\r\n<html><head><meta charset=\"gbk\"><title>" + Utf8ToGbk("新闻中心") +
                     "</title>\r\n";
  while (head.size() < size / 3) head += pick(chrome);
  std::string body;
  while (body.size() < size / 3) {
    body += "<p>";
    for (int i = 0; i < 6; ++i) body += pick(sentences);
    body += "</p>\r\n";
    if (random() % 4 == 0) body += "\r\n  \r\n";
  }
  std::string foot = "\r\n<div class=\"footer\">";
  while (foot.size() < size / 3) foot += pick(chrome);
  return head + "</head><body>\r\n" + kTitleBefore + "<h1>" + Utf8ToGbk("2015年全市教育工作会议召开：回顾与展望") +
         "</h1>" + kAfter + "\r\n" + kBodyBefore + "\r\n" + body + kAfter + foot + "</div></body></html>";
}

std::string ArticlePipeline(const std::string& page) {
  const std::string title = CleanTitle(CutByPairs(page, kTitleBefore, kAfter));
  std::string body = CleanBody(CutByPairs(page, kBodyBefore, kAfter));
  const std::string filtered = ApplyStepSix(body, InitialFindLines(), kInitialReplaceLines, [](BodyFilter) { return true; }).filtered;
  return title + filtered;
}

const std::string& Page(std::int64_t size) {
  static const std::string small = ArticlePage(200 * 1024);
  static const std::string large = ArticlePage(5 * 1024 * 1024);
  return size == 200 * 1024 ? small : large;
}

void ReportPages(benchmark::State& state, std::size_t pageSize) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(pageSize));
  state.SetItemsProcessed(state.iterations());
}

void BM_MemcpyPage(benchmark::State& state) {
  const std::string& page = Page(state.range(0));
  std::string copy(page.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), page.data(), page.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  ReportPages(state, page.size());
}

void BM_ArticlePipeline(benchmark::State& state) {
  const std::string& page = Page(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ArticlePipeline(page));
  ReportPages(state, page.size());
}

// The stages on their own, to see where the time of the pipeline goes.
void BM_StripHtmlOfBody(benchmark::State& state) {
  const std::string& page = Page(state.range(0));
  const std::string body = CutByPairs(page, kBodyBefore, kAfter);
  for (auto _ : state) benchmark::DoNotOptimize(StripHtml(body));
  ReportPages(state, page.size());
}

void BM_StepSixOfBody(benchmark::State& state) {
  const std::string& page = Page(state.range(0));
  const std::string cleaned = CleanBody(CutByPairs(page, kBodyBefore, kAfter));
  for (auto _ : state) {
    std::string body = cleaned;
    benchmark::DoNotOptimize(ApplyStepSix(body, InitialFindLines(), kInitialReplaceLines, [](BodyFilter) { return true; }));
  }
  ReportPages(state, page.size());
}

void BM_ExtractLinks(benchmark::State& state) {
  const int linkCount = static_cast<int>(state.range(0));
  std::string region;
  for (int i = 0; i < linkCount; ++i) {
    // Every third link absolute, every tenth a page link that the filters reject.
    const std::string address = i % 10 == 0  ? "/news/?page=" + std::to_string(i / 10)
                                : i % 3 == 0 ? "https://portal.sample.test/news/2024/" + std::to_string(i) + ".html"
                                             : "/news/2024/" + std::to_string(i) + ".html";
    region += "<li><a href=\"" + address + "\" title=\"" + Utf8ToGbk("新闻标题") + "\">" + Utf8ToGbk("新闻标题示例") +
              "</a></li>\r\n";
  }
  TextList links;
  for (auto _ : state) {
    ExtractLinks("https://portal.sample.test/news/?page=(*)", region, "href=\"", "\"", "page", "news", links);
    benchmark::DoNotOptimize(links.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(region.size()));
  state.SetItemsProcessed(state.iterations() * linkCount);
}

BENCHMARK(BM_MemcpyPage)->Arg(200 * 1024)->Arg(5 * 1024 * 1024);
BENCHMARK(BM_ArticlePipeline)->Arg(200 * 1024)->Arg(5 * 1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripHtmlOfBody)->Arg(200 * 1024)->Arg(5 * 1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepSixOfBody)->Arg(200 * 1024)->Arg(5 * 1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractLinks)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

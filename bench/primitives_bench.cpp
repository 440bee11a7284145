// Throughput of the text primitives and the codec over 1 MB of mixed Chinese
// and ASCII text, beside a plain memchr pass over the same bytes, so the ratio
// to the memory-bound floor can be read off one run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

#include "text/gbk_codec.h"
#include "text/text_primitives.h"

namespace {

// Built once on first call. Pieces are drawn by an mt19937 seeded with 7, so every run and every
// benchmark sees the same bytes. Appending stops once the size reaches 1<<20 (1,048,576), so it
// can overshoot by less than one piece.
const std::string& MixedText() {
  static const std::string text = [] {
    const std::string pieces[] = {
        Utf8ToGbk("新闻中心发布了今天的消息，"), "<p>Hello World 2024</p>\r\n", Utf8ToGbk("记者从有关部门获悉"),
        " href=\"/news/2024/101.html\" ",        Utf8ToGbk("　　据报道，"),     "QQ 12345678; "};
    std::mt19937 random(7);
    std::string out;
    while (out.size() < (1u << 20)) out += pieces[random() % std::size(pieces)];
    return out;
  }();
  return text;
}

void Report(benchmark::State& state) {
  // Bytes per pass times passes, so each throughput reads directly against the memchr baseline.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(MixedText().size()));
}

void BM_Memchr(benchmark::State& state) {
  const std::string& text = MixedText();
  // The ASCII pieces hold no 0x01 byte, and GBK bytes never take that value, so memchr reads the
  // full buffer.
  for (auto _ : state) benchmark::DoNotOptimize(std::memchr(text.data(), '\x01', text.size()));
  Report(state);
}

void BM_FindTextAbsent(benchmark::State& state) {
  const std::string& text = MixedText();
  // "</html>" occurs in no piece, so every search scans to the end.
  for (auto _ : state) benchmark::DoNotOptimize(FindText(text, "</html>", 1, true));
  Report(state);
}

void BM_FindTextAbsentIgnoreCase(benchmark::State& state) {
  const std::string& text = MixedText();
  // The same absent needle in upper case, searched with case ignored.
  for (auto _ : state) benchmark::DoNotOptimize(FindText(text, "</HTML>", 1, false));
  Report(state);
}

void BM_ReplaceAllChinese(benchmark::State& state) {
  const std::string& text = MixedText();
  // The needle is converted to GBK because the text is GBK; a UTF-8 needle would never match.
  const std::string find = Utf8ToGbk("记者");
  for (auto _ : state) benchmark::DoNotOptimize(ReplaceAll(text, find, "", true));
  Report(state);
}

void BM_ReplaceAllIgnoreCase(benchmark::State& state) {
  const std::string& text = MixedText();
  // "qq" matches the "QQ" pieces only because case is ignored.
  for (auto _ : state) benchmark::DoNotOptimize(ReplaceAll(text, "qq", "", false));
  Report(state);
}

void BM_GbkUtf16RoundTrip(benchmark::State& state) {
  const std::string& text = MixedText();
  // Each pass decodes and re-encodes the whole text, but is credited only the GBK byte count.
  for (auto _ : state) benchmark::DoNotOptimize(Utf16ToGbk(GbkToUtf16(text)));
  Report(state);
}

BENCHMARK(BM_Memchr);
BENCHMARK(BM_FindTextAbsent);
BENCHMARK(BM_FindTextAbsentIgnoreCase);
BENCHMARK(BM_ReplaceAllChinese);
BENCHMARK(BM_ReplaceAllIgnoreCase);
BENCHMARK(BM_GbkUtf16RoundTrip);

}  // namespace

BENCHMARK_MAIN();

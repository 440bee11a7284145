// A book of 2 000 chapters of 10 KB each written as text and EPUB: the time
// to write both files, and the peak memory of the process after it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "run/book_files.h"
#include "text/gbk_codec.h"

namespace {

double PeakMemoryMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss counts kilobytes
}

// 2 000 chapters, each about 10 KB of GBK text in lines of a paragraph each.
std::vector<BookChapter> Chapters() {
  const std::string line = Utf8ToGbk("山高水长，风起云涌，少年背着行囊走出了村口，回头望去炊烟袅袅。\r\n");
  std::vector<BookChapter> chapters;
  for (int i = 1; i <= 2000; ++i) {
    BookChapter chapter{.title = Utf8ToGbk("第" + std::to_string(i) + "章 远行"), .body = {}};
    while (chapter.body.size() < 10 * 1024) chapter.body += line;
    chapters.push_back(std::move(chapter));
  }
  return chapters;
}

void BM_WriteBook(benchmark::State& state) {
  const std::vector<BookChapter> chapters = Chapters();
  std::string folderName = (std::filesystem::temp_directory_path() / "book-bench-XXXXXX").string();
  if (mkdtemp(folderName.data()) == nullptr) return state.SkipWithError("no temporary folder");
  const std::filesystem::path folder = folderName;
  const BookFiles files = BookFilesOf(folder, "远行记");
  for (auto _ : state) {
    if (WriteBook(files, "远行记", chapters)) state.SkipWithError("the book could not be written");
  }
  state.counters["peak_rss_MB"] = PeakMemoryMegabytes();
  std::filesystem::remove_all(folder);
  state.counters["book_MB"] = static_cast<double>(chapters.size() * chapters.front().body.size()) / 1e6;
}
BENCHMARK(BM_WriteBook)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

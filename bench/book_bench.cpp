// A book of 2 000 chapters of 10 KB each: the articles recorded in an output
// folder's state store, read back in listing order and written as text and
// EPUB. The time to read and write both files, and the peak memory of the
// process after it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "book/book_chapters.h"
#include "book/book_files.h"
#include "store/state_store.h"
#include "text/gbk_codec.h"

namespace {

double PeakMemoryMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss counts kilobytes
}

// 2 000 article files of about 10 KB of GBK text, in lines of a paragraph
// each, recorded as a run saves them. False when the folder could not be filled.
bool FillFolder(const std::filesystem::path& folder) {
  const std::string line = Utf8ToGbk("山高水长，风起云涌，少年背着行囊走出了村口，回头望去炊烟袅袅。\r\n");
  std::string body;
  while (body.size() < 10 * 1024) body += line;
  const Result<std::unique_ptr<StateStore>, StoreProblem> opened = StateStore::Open(folder);
  if (!opened) return false;
  StateStore& store = **opened;
  if (!store.BeginRun("window")) return false;
  for (int i = 1; i <= 2000; ++i) {
    const std::string title = "第" + std::to_string(i) + "章 远行";
    const std::string file = title + ".txt";
    std::ofstream(folder / file, std::ios::binary) << body;
    if (!store.RecordSaved("http://novel.example/" + std::to_string(i) + ".html", title, file, "", i,
                           FileEncoding::gbk)) {
      return false;
    }
  }
  return static_cast<bool>(store.EndRun(2000, 0, 0, RecordedEnding::finished));
}

void BM_WriteBook(benchmark::State& state) {
  std::string folderName = (std::filesystem::temp_directory_path() / "book-bench-XXXXXX").string();
  if (mkdtemp(folderName.data()) == nullptr) return state.SkipWithError("no temporary folder");
  const std::filesystem::path folder = folderName;
  if (!FillFolder(folder)) return state.SkipWithError("the store could not be filled");
  const BookFiles files = BookFilesOf(folder, "远行记");
  std::size_t bytes = 0;
  for (auto _ : state) {
    const BookContents contents = BookContentsOf(folder, BookOrder::listing);
    if (contents.chapters.size() != 2000) state.SkipWithError("the store did not give every chapter");
    if (!WriteBook(files, "远行记", contents.chapters)) state.SkipWithError("the book could not be written");
    bytes = 0;
    for (const BookChapter& chapter : contents.chapters) bytes += chapter.body.size();
  }
  state.counters["peak_rss_MB"] = PeakMemoryMegabytes();
  state.counters["book_MB"] = static_cast<double>(bytes) / 1e6;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteBook)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

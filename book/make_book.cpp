/*
 * Turns an output folder into a book. The first MakeBook reads the contents and hands them to the
 * second. The second turns each left-out article into a log line, takes the file names from the
 * state store, writes both files and picks the outcome line.
 */
#include "book/make_book.h"

#include "book/book_files.h"
#include "run/wordings.h"
#include "text/utf8_path.h"

MadeBook MakeBook(const std::filesystem::path& folder, std::string_view name, BookOrder order) {
  return MakeBook(folder, name, BookContentsOf(folder, order));
}

MadeBook MakeBook(const std::filesystem::path& folder, std::string_view name, const BookContents& contents) {
  // The left-out lines are built first so every outcome, failures included, carries them.
  std::vector<std::string> leftOut;
  for (const std::string& article : contents.leftOut) {
    leftOut.push_back(WordingFilled(Wording::bookLeftOutLog, {article}));
  }
  const Result<BookFiles, StoreProblem> taken = TakeBookFiles(folder, name);
  if (!taken) {
    return {.leftOutLines = std::move(leftOut),
            .outcome = Failure(WordingFilled(Wording::bookStoreUnusableLog, {Utf8OfPath(folder / kStateStoreName)}))};
  }
  const BookFiles& files = *taken;
  if (const Result<void, std::filesystem::path> written = WriteBook(files, name, contents.chapters); !written) {
    return {.leftOutLines = std::move(leftOut),
            .outcome = Failure(WordingFilled(Wording::bookNotWrittenLog, {Utf8OfPath(written.Problem())}))};
  }
  return {.leftOutLines = std::move(leftOut),
          .outcome = WordingFilled(Wording::bookWrittenLog, {Utf8OfPath(files.text), Utf8OfPath(files.epub),
                                                             std::to_string(contents.chapters.size())})};
}

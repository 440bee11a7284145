/*
 * Names and writes a book's two files. BookFilesOf gives the plain name an article of the book's
 * title would get. TakeBookFiles lets the state store settle on a name no article holds and
 * records it. WriteBook writes the text file and then the EPUB under the names taken.
 */
#include "book/book_files.h"

#include "book/book_epub.h"
#include "book/book_text.h"
#include "store/article_file.h"
#include "store/atomic_file.h"
#include "store/path_limit.h"
#include "text/gbk_codec.h"
#include "text/utf8_path.h"

BookFiles BookFilesOf(const std::filesystem::path& folder, std::string_view name) {
  // ArticleFileName takes a GBK title, so the UTF-8 name is converted first.
  const std::filesystem::path text = folder / ArticleFileName(Utf8ToGbk(name), 1, LongestNameIn(folder));
  std::filesystem::path epub = text;
  epub.replace_extension(".epub");
  return {.text = text, .epub = epub};
}

Result<BookFiles, StoreProblem> TakeBookFiles(const std::filesystem::path& folder, std::string_view name) {
  Result<std::unique_ptr<StateStore>, StoreProblem> store = StateStore::Open(folder);
  if (!store) return Failure(store.Problem());
  const std::string nameGbk = Utf8ToGbk(name);
  const std::size_t longestName = LongestNameIn(folder);
  const Result<std::string, StoreWriteFailure> text =
      (*store)->BookFileName(Utf8OfPath(BookFilesOf(folder, name).text.filename()),
                             [&](int number) { return Utf8OfPath(ArticleFileName(nameGbk, number, longestName)); });
  // Any failure of the store to record the name is reported as not writable.
  if (!text) return Failure(StoreProblem::notWritable);
  const std::filesystem::path textFile = folder / PathFromUtf8(*text);
  std::filesystem::path epub = textFile;
  // The EPUB takes the stem of whatever text name the store chose, so both files stay paired.
  epub.replace_extension(".epub");
  return BookFiles{.text = textFile, .epub = epub};
}

Result<void, std::filesystem::path> WriteBook(const BookFiles& files, std::string_view name,
                                              std::span<const BookChapter> chapters) {
  if (!WriteFileAtomically(files.text, BookText(name, chapters))) return Failure(files.text);
  const std::optional<std::string> epub = BookEpub(name, chapters);
  if (!epub || !WriteFileAtomically(files.epub, *epub)) return Failure(files.epub);
  return {};
}

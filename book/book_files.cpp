#include "book/book_files.h"

#include "book/book_epub.h"
#include "book/book_text.h"
#include "store/article_file.h"
#include "store/atomic_file.h"
#include "text/gbk_codec.h"

BookFiles BookFilesOf(const std::filesystem::path& folder, std::string_view name) {
  const std::filesystem::path text = folder / ArticleFileName(Utf8ToGbk(name));
  std::filesystem::path epub = text;
  epub.replace_extension(".epub");
  return {.text = text, .epub = epub};
}

Result<void, std::filesystem::path> WriteBook(const BookFiles& files, std::string_view name,
                                              std::span<const BookChapter> chapters) {
  if (!WriteFileAtomically(files.text, BookText(name, chapters))) return Failure(files.text);
  const std::optional<std::string> epub = BookEpub(name, chapters);
  if (!epub || !WriteFileAtomically(files.epub, *epub)) return Failure(files.epub);
  return {};
}

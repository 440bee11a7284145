#include "book/book_text.h"

#include "run/wordings.h"

namespace {

// The text with CR LF and lone CR as LF, and one LF at its end.
void AppendLines(std::string& book, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      book += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      book += text[i];
    }
  }
  if (book.empty() || book.back() != '\n') book += '\n';
}

}  // namespace

std::string BookText(std::string_view title, std::span<const BookChapter> chapters) {
  std::string book;
  AppendLines(book, title);
  book += '\n';
  AppendLines(book, WordingUtf8(Wording::bookContents));
  for (const BookChapter& chapter : chapters) AppendLines(book, chapter.title);
  for (const BookChapter& chapter : chapters) {
    book += "\n\n";
    AppendLines(book, chapter.title);
    book += '\n';
    AppendLines(book, chapter.body);
  }
  return book;
}

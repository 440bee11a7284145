/*
 * Gathers an output folder's recorded articles into book chapters. BookContentsOf asks the state
 * store for the articles and reads each named file whole through FileBytes. AsUtf8 then turns
 * those bytes into UTF-8, using the recorded encoding or, when there is none, a UTF-8 validity
 * test. An article whose file cannot be read goes to the left-out list instead of becoming a
 * chapter. Both lists are reversed together for the reverse order.
 */
#include "book/book_chapters.h"

#include <QUtf8StringView>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "run/collection_settings.h"
#include "store/state_store.h"
#include "text/gbk_codec.h"
#include "text/utf8_path.h"

namespace {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A read error partway through counts as unreadable, so a partial file never becomes a chapter.
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The file's text as UTF-8. Without a recorded encoding the bytes tell:
// Chinese text in GBK is practically never valid UTF-8.
std::string AsUtf8(std::string bytes, std::optional<FileEncoding> encoding) {
  if (!encoding) {
    const bool utf8 = QUtf8StringView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8();
    encoding = utf8 ? FileEncoding::utf8 : FileEncoding::gbk;
  }
  return *encoding == FileEncoding::utf8 ? std::move(bytes) : GbkToUtf8(bytes);
}

}  // namespace

BookOrder BookOrderNamed(std::string_view settingText) {
  return settingText == kBookOrderReverse ? BookOrder::reverse : BookOrder::listing;
}

BookContents BookContentsOf(const std::filesystem::path& folder, BookOrder order) {
  BookContents contents;
  const Result<std::vector<RecordedArticle>, StoreProblem> recorded = RecordedArticles(folder);
  if (!recorded) return contents;
  for (const RecordedArticle& article : *recorded) {
    std::optional<std::string> bytes;
    if (!article.file.empty()) bytes = FileBytes(folder / PathFromUtf8(article.file));
    if (bytes) {
      contents.chapters.push_back({.title = article.title, .body = AsUtf8(std::move(*bytes), article.encoding)});
    } else {
      // The address is converted from GBK, while the title is used as it is.
      contents.leftOut.push_back(article.title.empty() ? GbkToUtf8(article.url) : article.title);
    }
  }
  if (order == BookOrder::reverse) {
    std::ranges::reverse(contents.chapters);
    std::ranges::reverse(contents.leftOut);
  }
  return contents;
}

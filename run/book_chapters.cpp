#include "run/book_chapters.h"

#include <QUtf8StringView>
#include <fstream>
#include <iterator>
#include <optional>

#include "run/state_store.h"
#include "text/gbk_codec.h"

namespace {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Article files are GBK unless the collection chose UTF-8; Chinese text in
// GBK is practically never valid UTF-8, so the bytes tell which.
std::string AsUtf8(std::string bytes) {
  if (QUtf8StringView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8()) return bytes;
  return GbkToUtf8(bytes);
}

}  // namespace

BookContents BookContentsOf(const std::filesystem::path& folder) {
  BookContents contents;
  const StoreReading<std::vector<RecordedArticle>> reading = RecordedArticles(folder);
  for (const RecordedArticle& article : reading.rows) {
    std::optional<std::string> bytes;
    if (!article.file.empty()) bytes = FileBytes(folder / article.file);
    if (bytes) {
      contents.chapters.push_back({.title = article.title, .body = AsUtf8(std::move(*bytes))});
    } else {
      contents.leftOut.push_back(article.title.empty() ? GbkToUtf8(article.url) : article.title);
    }
  }
  return contents;
}

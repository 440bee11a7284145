#include "run/article_file.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#include "text/gbk_text.h"
#include "text/gbk_codec.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".txt";
// The longest file name, in bytes, that the usual file systems accept.
constexpr std::size_t kMaxFileNameBytes = 255;

// GBK text as a piece of a file name: UTF-8, a byte that is not GBK as "_",
// and "/" as "_" so that a name can never reach outside its folder.
std::string FileNameText(std::string_view gbk) {
  std::string name = GbkToUtf8(gbk, '_');
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name;
}

// A short name that no article file has (articles end in ".txt"), random so
// that two writers in one folder do not meet.
std::string TemporaryName() {
  thread_local std::mt19937_64 random{std::random_device{}()};
  constexpr char kHex[] = "0123456789abcdef";
  std::string name = ".gleaner-";
  std::uint64_t bits = random();
  for (int i = 0; i < 16; ++i, bits >>= 4) name += kHex[bits & 0xF];
  return name + ".part";
}

// Creates a new temporary file in `folder`, never opening an existing one.
// Null when none could be created; `path` then means nothing.
std::FILE* CreateTemporaryFile(const fs::path& folder, fs::path& path) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    path = folder / TemporaryName();
    if (std::FILE* file = std::fopen(path.c_str(), "wbx")) return file;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

// Held by a write from creating its temporary file until it is renamed or removed.
std::mutex& ArticleWrites() {
  static std::mutex writes;
  return writes;
}

}  // namespace

std::unique_lock<std::mutex> HoldArticleWrites() { return std::unique_lock(ArticleWrites()); }

bool EnsureFolderExists(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  return fs::is_directory(folder, error);
}

fs::path ArticleFileName(std::string_view title) {
  std::string name = FileNameText(title);
  if (name.size() + kExtension.size() > kMaxFileNameBytes) {
    // Too long: keep the whole characters that fit, converted one by one.
    name.clear();
    for (std::size_t i = 0; i < title.size();) {
      const std::size_t length = CharLengthAt(title, i);
      const std::string piece = FileNameText(title.substr(i, length));
      if (name.size() + piece.size() + kExtension.size() > kMaxFileNameBytes) break;
      name += piece;
      i += length;
    }
  }
  name += kExtension;
  return fs::path(name);
}

bool WriteArticleFile(const fs::path& folder, std::string_view title, std::string_view body) {
  const std::lock_guard writing(ArticleWrites());
  fs::path temporary;
  std::FILE* file = CreateTemporaryFile(folder, temporary);
  if (file == nullptr) return false;

  bool written = body.empty() || std::fwrite(body.data(), 1, body.size(), file) == body.size();
  written = std::fclose(file) == 0 && written;

  std::error_code error;
  if (written) fs::rename(temporary, folder / ArticleFileName(title), error);
  if (!written || error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

#include "store/article_file.h"

#include <string>
#include <system_error>

#include "store/portable_name.h"
#include "text/gbk_codec.h"
#include "text/gbk_text.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".txt";
// The longest file name, in bytes, that the usual file systems accept.
constexpr std::size_t kMaxFileNameBytes = 255;

// GBK text as a piece of a file name: UTF-8, a byte that is not GBK as "_",
// and what a name on any system must not hold as "_" (store/portable_name.h),
// "/" and "\" among them, so that a name can never reach outside its folder.
std::string FileNameText(std::string_view gbk) { return PortableCharacters(GbkToUtf8(gbk, '_')); }

}  // namespace

Result<void, std::error_code> EnsureFolderExists(const fs::path& folder) {
  std::error_code failure;
  fs::create_directories(folder, failure);
  std::error_code statusError;
  const bool made = fs::is_directory(folder, statusError);
  // create_directories gives no error when a file of that name is in the way.
  if (!made && !failure) failure = statusError ? statusError : std::make_error_code(std::errc::not_a_directory);
  if (!made) return Failure(failure);
  return {};
}

fs::path ArticleFileName(std::string_view title, int number) {
  const std::string ending =
      (number > 1 ? " (" + std::to_string(number) + ")" : std::string()) + std::string(kExtension);
  std::string name = FileNameText(title);
  // A device name gets "_" in front; shortening never makes or unmakes one.
  const std::string front = IsDeviceName(name + ending) ? "_" : "";
  if (front.size() + name.size() + ending.size() > kMaxFileNameBytes) {
    // Too long: keep the whole characters that fit, converted one by one.
    name.clear();
    for (std::size_t i = 0; i < title.size();) {
      const std::size_t length = CharLengthAt(title, i);
      const std::string piece = FileNameText(title.substr(i, length));
      if (front.size() + name.size() + piece.size() + ending.size() > kMaxFileNameBytes) break;
      name += piece;
      i += length;
    }
  }
  const std::string whole = front + name + ending;
  return fs::path(std::u8string(whole.begin(), whole.end()));
}

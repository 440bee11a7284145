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

// The UTF-16 units a UTF-8 text takes, as Windows measures paths: one per
// character, two for a character beyond U+FFFF.
std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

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

fs::path ArticleFileName(std::string_view title, int number, std::size_t longestName) {
  const std::string ending =
      (number > 1 ? " (" + std::to_string(number) + ")" : std::string()) + std::string(kExtension);
  std::string name = FileNameText(title);
  // A device name gets "_" in front; shortening never makes or unmakes one.
  const std::string front = IsDeviceName(name + ending) ? "_" : "";
  const std::size_t fixedUnits = Utf16Length(front) + Utf16Length(ending);
  // Where the folder leaves no room for one character of the title, the name
  // is kept whole and the system's refusal tells why the file cannot be written.
  const std::size_t longest = longestName > fixedUnits ? longestName : kNoNameLimit;
  const auto fits = [&](std::size_t bytes, std::size_t units) {
    return front.size() + bytes + ending.size() <= kMaxFileNameBytes &&
           (longest == kNoNameLimit || fixedUnits + units <= longest);
  };
  if (!fits(name.size(), Utf16Length(name))) {
    // Too long: keep the whole characters that fit, converted one by one.
    name.clear();
    std::size_t units = 0;
    for (std::size_t i = 0; i < title.size();) {
      const std::size_t length = CharLengthAt(title, i);
      const std::string piece = FileNameText(title.substr(i, length));
      const std::size_t pieceUnits = Utf16Length(piece);
      if (!fits(name.size() + piece.size(), units + pieceUnits)) break;
      name += piece;
      units += pieceUnits;
      i += length;
    }
  }
  const std::string whole = front + name + ending;
  return fs::path(std::u8string(whole.begin(), whole.end()));
}

/*
 * Finds the desktop folder through Qt, falling back to the home folder, and turns the
 * output-folder text into a path below it: the GBK text is converted to UTF-8, split at both
 * separators, and each kept part is made portable before it is appended.
 */
#include "store/desktop_folder.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <string>
#include <vector>

#include "qt_utf8/qt_path.h"
#include "store/portable_name.h"
#include "text/gbk_codec.h"

namespace {

QString DesktopLocation() { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); }

std::filesystem::path ToPath(const QString& folder) { return PathFromQString(folder); }

}  // namespace

// Goes through HasDesktopFolder, so a desktop location that Qt names but that does not exist gives
// the home folder.
std::filesystem::path DesktopFolder() { return ToPath(HasDesktopFolder() ? DesktopLocation() : QDir::homePath()); }

bool HasDesktopFolder() { return !DesktopLocation().isEmpty() && QDir(DesktopLocation()).exists(); }

std::filesystem::path DesktopFolderWanted() { return ToPath(DesktopLocation()); }

namespace {

// The parts of the output-folder text, as UTF-8. Split after the conversion:
// in GBK a "\" byte can be the second byte of a Chinese character, in UTF-8
// it never is.
std::vector<std::string> FolderParts(std::string_view folderText) {
  const std::string utf8 = GbkToUtf8(folderText, '_');
  std::vector<std::string> parts;
  std::size_t start = 0;
  // "<=" keeps the part after a trailing separator, so "a\" gives "a" and an empty part, and empty
  // text gives one empty part.
  while (start <= utf8.size()) {
    const std::size_t end = std::min(utf8.find_first_of("/\\", start), utf8.size());
    parts.push_back(utf8.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::filesystem::path OutputFolderPath(const std::filesystem::path& desktop, std::string_view folderText) {
  std::filesystem::path folder = desktop;
  if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();  // a trailing "/"
  for (const std::string& part : FolderParts(folderText)) {
    // Empty, "." and ".." parts add no folder here; HasParentFolderPart is how a caller learns of
    // a "..".
    if (part.empty() || part == "." || part == "..") continue;
    const std::string name = PortableName(part);
    folder /= std::u8string(name.begin(), name.end());
  }
  return folder;
}

bool HasParentFolderPart(std::string_view folderText) {
  return std::ranges::any_of(FolderParts(folderText), [](const std::string& part) { return part == ".."; });
}

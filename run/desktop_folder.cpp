/*
 * Finds the desktop through Qt's standard paths, falling back to the home folder, and turns Qt
 * folder names into filesystem paths with QFile::encodeName. It builds an output folder by
 * appending the parts of a GBK folder text, converted to UTF-8, below a given folder.
 */
#include "run/desktop_folder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <string>

#include "text/gbk_codec.h"

namespace {

QString DesktopLocation() { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); }

std::filesystem::path ToPath(const QString& folder) { return QFile::encodeName(folder).toStdString(); }

}  // namespace

std::filesystem::path DesktopFolder() { return ToPath(HasDesktopFolder() ? DesktopLocation() : QDir::homePath()); }

// False when Qt reports no desktop location or the reported folder does not exist.
bool HasDesktopFolder() { return !DesktopLocation().isEmpty() && QDir(DesktopLocation()).exists(); }

std::filesystem::path DesktopFolderWanted() { return ToPath(DesktopLocation()); }

std::filesystem::path OutputFolderPath(const std::filesystem::path& desktop, std::string_view folderText) {
  // Split after the conversion: in GBK a "\" byte can be the second byte of a
  // Chinese character, in UTF-8 it never is.
  const std::string utf8 = GbkToUtf8(folderText, '_');
  std::filesystem::path folder = desktop;
  if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();  // a trailing "/"
  std::size_t start = 0;
  // Because the test is <=, the part after the last separator is handled too; an empty text yields
  // one empty part, which is skipped.
  while (start <= utf8.size()) {
    const std::size_t end = std::min(utf8.find_first_of("/\\", start), utf8.size());
    const std::string part = utf8.substr(start, end - start);
    if (part == "..") {
      // A ".." climbs one level, so "a\..\b" ends at desktop/b; at a root, which has no relative
      // path, the folder stays where it is.
      folder = folder.has_relative_path() ? folder.parent_path() : folder;
    } else if (!part.empty() && part != ".") {
      // Empty and "." parts are skipped, so "\x//y\" gives desktop/x/y, and a leading separator
      // never makes the folder absolute.
      folder /= part;
    }
    start = end + 1;
  }
  return folder;
}

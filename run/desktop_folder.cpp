#include "run/desktop_folder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <string>

#include "text/gbk_codec.h"

std::filesystem::path DesktopFolder() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  const QString folder = !desktop.isEmpty() && QDir(desktop).exists() ? desktop : QDir::homePath();
  return std::filesystem::path(QFile::encodeName(folder).toStdString());
}

std::filesystem::path OutputFolderPath(const std::filesystem::path& desktop, std::string_view folderText) {
  // Split after the conversion: in GBK a "\" byte can be the second byte of a
  // Chinese character, in UTF-8 it never is.
  const std::string utf8 = GbkToUtf8(folderText, '_');
  std::filesystem::path folder = desktop;
  if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();  // a trailing "/"
  std::size_t start = 0;
  while (start <= utf8.size()) {
    const std::size_t end = std::min(utf8.find_first_of("/\\", start), utf8.size());
    const std::string part = utf8.substr(start, end - start);
    if (part == "..") {
      folder = folder.has_relative_path() ? folder.parent_path() : folder;
    } else if (!part.empty() && part != ".") {
      folder /= part;
    }
    start = end + 1;
  }
  return folder;
}

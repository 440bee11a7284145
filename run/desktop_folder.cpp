#include "run/desktop_folder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <string>

#include "text/gbk_codec.h"

std::filesystem::path DesktopFolder() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  const QString folder = !desktop.isEmpty() && QDir(desktop).exists() ? desktop : QDir::homePath();
  return std::filesystem::path(QFile::encodeName(folder).toStdString());
}

std::filesystem::path OutputFolderBelowDesktop(std::string_view folderText) {
  std::string relative = GbkToUtf8(folderText, '_');
  relative.erase(0, relative.find_first_not_of('/'));
  const std::filesystem::path desktop = DesktopFolder();
  return relative.empty() ? desktop : desktop / relative;
}

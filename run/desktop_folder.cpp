#include "run/desktop_folder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

std::filesystem::path DesktopFolder() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  const QString folder = !desktop.isEmpty() && QDir(desktop).exists() ? desktop : QDir::homePath();
  return std::filesystem::path(QFile::encodeName(folder).toStdString());
}

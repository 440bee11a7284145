#include "qt_utf8/qt_path.h"

#include <QByteArray>
#include <string>

std::filesystem::path PathFromQString(const QString& path) {
  const QByteArray utf8 = path.toUtf8();
  // Qt writes "/" on every system; a path shown to a Windows user has "\".
  return std::filesystem::path(
             std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()), static_cast<std::size_t>(utf8.size())))
      .make_preferred();
}

QString QStringFromPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
}

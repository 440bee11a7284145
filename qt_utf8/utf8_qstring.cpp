/*
 * Converts between UTF-8 byte strings and QString through Qt's codec, always passing the byte
 * count explicitly.
 */
#include "qt_utf8/utf8_qstring.h"

#include <QByteArray>

QString QStringFromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string Utf8FromQString(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

/*
 * Converts text between GBK byte strings and QString by way of UTF-16, using the GBK codec in each
 * direction.
 */
#include "ui/qt_text.h"

#include "text/gbk_codec.h"

QString GbkToQString(std::string_view gbk) {
  const std::u16string utf16 = GbkToUtf16(gbk);
  // QChar and char16_t each hold one UTF-16 code unit, so the converted buffer is read as is, with
  // its length in code units.
  return QString(reinterpret_cast<const QChar*>(utf16.data()), static_cast<qsizetype>(utf16.size()));
}

std::string QStringToGbk(const QString& text) {
  return Utf16ToGbk(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

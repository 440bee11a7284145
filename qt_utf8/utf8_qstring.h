// UTF-8 texts and Qt's strings: the one conversion between them, for every
// floor that hands text to Qt (a JSON document, a widget, a command line).
// (GBK texts reach the window through ui/qt_text.h.)
#pragma once

#include <QString>
#include <string>
#include <string_view>

// Malformed UTF-8 becomes U+FFFD, as Qt decodes it.
QString QStringFromUtf8(std::string_view utf8);

std::string Utf8FromQString(const QString& text);

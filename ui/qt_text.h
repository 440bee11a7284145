// Texts crossing between the program (GBK bytes) and Qt (UTF-16). Both ways are
// lossless: a byte that is not GBK travels as U+DC80..U+DCFF and comes back.
#pragma once

#include <QString>
#include <string>
#include <string_view>

QString GbkToQString(std::string_view gbk);
std::string QStringToGbk(const QString& text);

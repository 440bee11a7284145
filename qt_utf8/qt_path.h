// File names between Qt's strings and the standard library's paths, the same
// way on every system: UTF-8 bytes on Debian, UTF-16 on Windows (where the
// ANSI code page of QFile::encodeName cannot hold every name).
#pragma once

#include <QString>
#include <filesystem>

std::filesystem::path PathFromQString(const QString& path);

QString QStringFromPath(const std::filesystem::path& path);

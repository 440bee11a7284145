// Points this process's desktop folder and its settings at a test's
// temporary folder. Qt reads HOME and the XDG variables on Debian; the Wine
// prefix the Windows build is tested in keeps the Desktop and the local
// application data known folders below %HOME% (scripts/test-windows). Qt's
// home folder on Windows is the account's profile folder, which no variable
// moves.
#pragma once

#include <QByteArray>
#include <QOperatingSystemVersion>
#include <QtGlobal>
#include <filesystem>

#include "text/utf8_path.h"

inline void PointHomeAt(const std::filesystem::path& home) {
  const QByteArray folder = QByteArray::fromStdString(Utf8OfPath(home));
  qputenv("HOME", folder);
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(Utf8OfPath(home / ".config")));
}

// Whether PointHomeAt moves the home folder too (Qt's home folder, where the
// desktop folder falls back to when there is none): on Debian, not on Windows.
inline bool HomeFolderFollows() { return QOperatingSystemVersion::currentType() != QOperatingSystemVersion::Windows; }

// The reason a test of the home folder is skipped on Windows.
inline constexpr const char* kHomeFolderStays =
    "Qt's home folder on Windows is the account's profile folder, which a test cannot move";

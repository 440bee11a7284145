// Points this process's home folder, and so its desktop folder and its
// settings, at a test's temporary folder. Qt reads HOME and the XDG
// variables on Debian; on Windows its home folder is USERPROFILE, and the
// Wine prefix the Windows build is tested in keeps the Desktop and the local
// application data known folders below %HOME% (scripts/test-windows).
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <filesystem>

#include "text/utf8_path.h"

inline void PointHomeAt(const std::filesystem::path& home) {
  const QByteArray folder = QByteArray::fromStdString(Utf8OfPath(home));
  qputenv("HOME", folder);
  qputenv("USERPROFILE", folder);
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(Utf8OfPath(home / ".config")));
}

#include <QIcon>

#include "ui/window_icon.h"

// On Windows the icon is the program's own .ico, built into the program as a
// resource beside the one Explorer and the taskbar show, and read by Qt's ico
// plugin; Qt SVG is not built for Windows.
QIcon GleanerIcon() { return QIcon(QStringLiteral(":/gleaner.ico")); }

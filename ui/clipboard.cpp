/*
 * Decodes the GBK text to a QString and sets the clipboard text.
 */
#include "ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "ui/qt_text.h"

void CopyToClipboard(std::string_view text) { QGuiApplication::clipboard()->setText(GbkToQString(text)); }

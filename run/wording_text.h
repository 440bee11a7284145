// A wording as Qt's string, for captions, dialogs and command-line help.
#pragma once

#include <QString>

#include "qt_utf8/utf8_qstring.h"
#include "run/wordings.h"

inline QString WordingText(Wording wording) { return QStringFromUtf8(WordingUtf8(wording)); }

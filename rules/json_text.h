// JSON values written for a person to read on a terminal or in an editor.
#pragma once

#include <QJsonValue>
#include <string>

// One JSON value as Qt's writer spells it, compact. Qt escapes the C0
// controls; DEL and the C1 controls are escaped here too, so the text sends a
// terminal no control character.
std::string JsonText(const QJsonValue& value);

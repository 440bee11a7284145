// The settings as the run and the steps read them: from the control the
// settings table names, at the moment of use.
#pragma once

#include <string>

#include "run/collection_settings.h"
#include "run/window_operations.h"

// The text of a text, line-list or integer setting (GBK, as typed).
std::string ReadSetting(WindowOperations& window, Setting setting);

// Whether the check box of a flag setting is ticked.
bool IsSettingOn(WindowOperations& window, Setting setting);

// The settings as the run and the steps read them: from the control the
// settings table names, or from the window's kept value for a setting beyond
// the client area, at the moment of use; and the one way a value is put back.
#pragma once

#include <cstdint>
#include <string>

#include "run/collection_settings.h"
#include "run/setting_values.h"
#include "run/window_operations.h"

// The text of a text, line-list, integer or choice setting (GBK, as typed).
std::string ReadSetting(WindowOperations& window, Setting setting);

// Whether a flag setting is on (its check box ticked).
bool IsSettingOn(WindowOperations& window, Setting setting);

// Sets the setting's control, or the window's kept value, to `value`.
void WriteSetting(WindowOperations& window, Setting setting, const SettingValue& value);

// The value of an integer setting beyond the client area, brought into the
// row's range (text that is no number counts as 0).
std::int32_t ReadIntegerSetting(WindowOperations& window, Setting setting);

#include "run/read_setting.h"

std::string ReadSetting(WindowOperations& window, Setting setting) {
  return window.GetText(SettingFieldOf(setting).control);
}

bool IsSettingOn(WindowOperations& window, Setting setting) { return window.IsTicked(SettingFieldOf(setting).control); }

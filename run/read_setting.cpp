/*
 * Reads and writes each setting where the settings table puts it: either the window's kept value
 * or its control. Only control access goes through the window's recorded operations.
 */
#include "run/read_setting.h"

#include <algorithm>

#include "text/text_primitives.h"

std::string ReadSetting(WindowOperations& window, Setting setting) {
  const SettingField& field = SettingFieldOf(setting);
  return IsKeptSetting(field) ? window.GetKeptSetting(setting) : window.GetText(field.control);
}

bool IsSettingOn(WindowOperations& window, Setting setting) {
  const SettingField& field = SettingFieldOf(setting);
  // A kept flag is on only when its text is exactly "1", which is the value WriteSetting stores
  // for a tick; an off flag is stored as empty text.
  return IsKeptSetting(field) ? window.GetKeptSetting(setting) == "1" : window.IsTicked(field.control);
}

void WriteSetting(WindowOperations& window, Setting setting, const SettingValue& value) {
  const SettingField& field = SettingFieldOf(setting);
  const bool flag = field.kind == SettingKind::Flag;
  if (IsKeptSetting(field)) {
    window.SetKeptSetting(setting, flag ? (value.ticked ? "1" : "") : value.text);
  } else if (flag) {
    window.SetTicked(field.control, value.ticked);
  } else {
    window.SetText(field.control, value.text);
  }
}

std::int32_t ReadIntegerSetting(WindowOperations& window, Setting setting) {
  const SettingField& field = SettingFieldOf(setting);
  // For example, with a range of 1 to 60, "999" reads as 60, and text that is no number counts as
  // 0 and so reads as 1.
  return std::clamp(ToInt(ReadSetting(window, setting)), field.minimum, field.maximum);
}

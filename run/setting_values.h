// A value for each setting of the settings table, or none: what a rules file
// holds, what 自动识别 suggests, and what the window is set from.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "run/collection_settings.h"

// One setting's value: the box text (GBK, as the box shows it; multi-line
// boxes with "\r\n" between lines) or, for a check box, whether it is ticked.
struct SettingValue {
  std::string text;
  bool ticked = false;
  friend bool operator==(const SettingValue&, const SettingValue&) = default;
};

struct Rules {
  // By Setting; nullopt where there is no value for the setting.
  std::array<std::optional<SettingValue>, kSettingCount> values;
  // Keys a rules file has that name no setting, in the order of their names (UTF-8).
  std::vector<std::string> unknownKeys;

  std::optional<SettingValue>& operator[](Setting setting) { return values[static_cast<std::size_t>(setting)]; }
  const std::optional<SettingValue>& operator[](Setting setting) const {
    return values[static_cast<std::size_t>(setting)];
  }
};

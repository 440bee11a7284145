// Every setting of the six steps and of the output: its name, the control that
// holds it, its kind and the text the control starts with. The settings live
// only in the window's controls; the window fills its controls from this table
// at start, the run and the step tests read every setting through it
// (ReadSetting in run/read_setting.h), and a rules file can walk it to name,
// write and read each setting.
#pragma once

#include <span>
#include <string_view>

#include "run/control_id.h"

// One entry per setting, in the order of the table (and of the window).
enum class Setting {
  urlTemplate,
  startPage,
  pageStep,
  targetPage,
  regionBefore,
  regionAfter,
  linkPrefix,
  linkSuffix,
  includeLines,
  excludeLines,
  titleBefore,
  titleAfter,
  bodyBefore,
  bodyAfter,
  findLines,
  replaceLines,
  useDigitRunFilter,
  useAdWordFilter,
  useUrlPartFilter,
  outputFolder,
};

inline constexpr int kSettingCount = static_cast<int>(Setting::outputFolder) + 1;

enum class SettingKind {
  SingleLineText,  // the control's whole text, unchanged
  LineList,        // a multi-line box, one entry per "\r\n"-separated line
  Integer,         // integer text, converted with ToInt where a number is needed
  Flag,            // a check box: ticked or not
};

struct SettingField {
  Setting setting;
  std::string_view field;  // name of the setting, as the program calls it
  ControlId control;       // the control that holds it
  SettingKind kind;
  std::string_view defaultUtf8;  // the control's text at start (UTF-8); "" for a flag (not ticked)
};

// Every setting, in the order of Setting.
std::span<const SettingField> CollectionSettings();

const SettingField& SettingFieldOf(Setting setting);

// The field held by `control`, or nullptr when the control holds no setting.
const SettingField* SettingOfControl(ControlId control);

// Every setting of the six steps and of the output: the field, the control that
// holds it, its kind and the text the control starts with. The settings live
// only in the window's controls; this table is read by the window to fill its
// controls at start and documents where the run and the step tests read them.
#pragma once

#include <span>
#include <string_view>

#include "pipeline/control_id.h"

enum class SettingKind {
  SingleLineText,  // the control's whole text, unchanged
  LineList,        // a multi-line box, one entry per "\r\n"-separated line
  Integer,         // integer text, converted with ToInt where a number is needed
  Flag,            // a check box: ticked or not
};

struct SettingField {
  std::string_view field;        // name of the field, as the program calls it
  ControlId control;             // the control that holds it
  SettingKind kind;
  std::string_view defaultUtf8;  // the control's text at start (UTF-8); "" for a flag (not ticked)
};

std::span<const SettingField> CollectionSettings();

// The field held by `control`, or nullptr when the control holds no setting.
const SettingField* SettingOfControl(ControlId control);

// The dialog of 规则 → 设置…: one row per setting beyond the client area, built
// from the settings table (a check box for a flag, a spin box for an integer,
// an edit box for a text, a drop-down list for a choice), labelled as the
// table says. It edits a copy of the values; the caller takes them on OK.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "run/collection_settings.h"

class SettingsDialog final : public QDialog {
 public:
  // `values` holds one GBK text per row of SettingsBeyondClientArea(), as the
  // window keeps it (a flag "1" when on).
  SettingsDialog(QWidget* parent, const std::vector<std::string>& values);

  // The values as the dialog shows them now, in the same order and form.
  std::vector<std::string> Values() const;

 private:
  std::vector<QWidget*> editors_;  // one per row, owned by the dialog
};

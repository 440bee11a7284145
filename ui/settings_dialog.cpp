/*
 * Builds the settings dialog's rows from SettingsBeyondClientArea(), one editor per field chosen
 * by its kind, and reads them back as texts in the same order. NewEditor and ValueOf are a pair:
 * each widget type NewEditor makes for a kind, ValueOf recognizes with qobject_cast, and both text
 * kinds share the line edit. editors_ keeps row order, so Values() lines up with the constructor's
 * `values`.
 */
#include "ui/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QString>
#include <algorithm>

#include "qt_utf8/utf8_qstring.h"
#include "run/wording_text.h"
#include "run/wordings.h"
#include "text/text_primitives.h"
#include "ui/qt_text.h"

namespace {

QWidget* NewEditor(const SettingField& field, const std::string& value, QWidget* parent) {
  switch (field.kind) {
    case SettingKind::Flag: {
      auto* box = new QCheckBox(parent);
      // A flag is on only for the exact text "1"; any other text, the empty one included, shows
      // unchecked.
      box->setChecked(value == "1");
      return box;
    }
    case SettingKind::Integer: {
      auto* box = new QSpinBox(parent);
      box->setRange(field.minimum, field.maximum);
      // A stored number outside the field's range shows as the nearest bound, e.g. range 1..10 and
      // "50" shows 10.
      box->setValue(std::clamp(ToInt(value), field.minimum, field.maximum));
      return box;
    }
    case SettingKind::Choice: {
      auto* box = new QComboBox(parent);
      for (const std::string_view choice : field.choices) box->addItem(QStringFromUtf8(choice));
      // If no item matches the stored text, the combo box stays on the item it already shows.
      box->setCurrentText(GbkToQString(value));
      return box;
    }
    case SettingKind::SingleLineText:
    case SettingKind::LineList:
      break;
  }
  auto* box = new QLineEdit(GbkToQString(value), parent);
  // Wide enough to read the default, as long as any a user types (a user agent) is.
  const QString wanted = QStringFromUtf8(field.defaultUtf8);
  // The default's width, plus two average characters of room, plus 8 pixels.
  box->setMinimumWidth(box->fontMetrics().horizontalAdvance(wanted) + 2 * box->fontMetrics().averageCharWidth() + 8);
  return box;
}

std::string ValueOf(const QWidget* editor) {
  // Off becomes the empty text, not "0", the form the window keeps a flag in.
  if (const auto* box = qobject_cast<const QCheckBox*>(editor)) return box->isChecked() ? "1" : "";
  if (const auto* box = qobject_cast<const QSpinBox*>(editor)) return DecimalText(box->value());
  if (const auto* box = qobject_cast<const QComboBox*>(editor)) return QStringToGbk(box->currentText());
  // Any other widget is taken as a line edit, which holds because NewEditor makes nothing else.
  return QStringToGbk(static_cast<const QLineEdit*>(editor)->text());
}

}  // namespace

SettingsDialog::SettingsDialog(QWidget* parent, const std::vector<std::string>& values) : QDialog(parent) {
  setWindowTitle(WordingText(Wording::settingsDialogTitle));
  auto* form = new QFormLayout(this);
  const auto fields = SettingsBeyondClientArea();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // at() throws if the caller gives fewer values than there are fields.
    QWidget* editor = NewEditor(fields[i], values.at(i), this);
    editor->setObjectName(QStringFromUtf8(fields[i].field));
    form->addRow(WordingText(*fields[i].label), editor);
    // The dialog owns the editor as its parent; editors_ only lists them in row order.
    editors_.push_back(editor);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

std::vector<std::string> SettingsDialog::Values() const {
  std::vector<std::string> values;
  for (const QWidget* editor : editors_) values.push_back(ValueOf(editor));
  return values;
}

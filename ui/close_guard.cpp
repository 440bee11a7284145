#include "ui/close_guard.h"

#include <QMessageBox>
#include <QPushButton>

#include "run/wordings.h"
#include "ui/recent_files.h"

namespace {

QString Text(Wording wording) { return QString::fromUtf8(WordingUtf8(wording)); }

}  // namespace

CloseAnswer AskToSaveBeforeClose(QWidget* parent, const std::filesystem::path& file) {
  QMessageBox question(QMessageBox::Question, Text(Wording::closeAskTitle),
                       Text(Wording::closeAskText).arg(PathToQString(file)), QMessageBox::NoButton, parent);
  QPushButton* save = question.addButton(Text(Wording::closeSaveButton), QMessageBox::AcceptRole);
  QPushButton* dontSave = question.addButton(Text(Wording::closeDontSaveButton), QMessageBox::DestructiveRole);
  QPushButton* cancel = question.addButton(Text(Wording::closeCancelButton), QMessageBox::RejectRole);
  question.setDefaultButton(save);
  question.setEscapeButton(cancel);
  question.exec();
  if (question.clickedButton() == save) return CloseAnswer::save;
  if (question.clickedButton() == dontSave) return CloseAnswer::dontSave;
  return CloseAnswer::cancel;
}

/*
 * Shows a modal question with three buttons about saving changed rules, and turns the clicked
 * button into a CloseAnswer.
 */
#include "ui/close_guard.h"

#include <QMessageBox>
#include <QPushButton>

#include "run/wording_text.h"
#include "run/wordings.h"
#include "ui/recent_files.h"

namespace {}  // namespace

CloseAnswer AskToSaveChangedRules(QWidget* parent, const std::filesystem::path& file, Wording text) {
  QMessageBox question(QMessageBox::Question, WordingText(Wording::closeAskTitle),
                       WordingText(text).arg(PathToQString(file)), QMessageBox::NoButton, parent);
  QPushButton* save = question.addButton(WordingText(Wording::closeSaveButton), QMessageBox::AcceptRole);
  QPushButton* dontSave = question.addButton(WordingText(Wording::closeDontSaveButton), QMessageBox::DestructiveRole);
  QPushButton* cancel = question.addButton(WordingText(Wording::closeCancelButton), QMessageBox::RejectRole);
  question.setDefaultButton(save);
  // Enter picks save, while Escape and the window's close button pick cancel.
  question.setEscapeButton(cancel);
  question.exec();
  if (question.clickedButton() == save) return CloseAnswer::save;
  if (question.clickedButton() == dontSave) return CloseAnswer::dontSave;
  // Any other outcome, no button included, ends here as cancel.
  return CloseAnswer::cancel;
}

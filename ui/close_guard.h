// Before the window closes, or other rules replace the boxes, with a rules file
// whose settings were changed since it was opened or saved: asks whether to
// save them (保存 / 不保存 / 取消).
#pragma once

#include <filesystem>

#include "run/wordings.h"

class QWidget;

enum class CloseAnswer { save, dontSave, cancel };

// A modal question over `parent`: `question` with "%1" naming `file`; closing
// the question cancels.
CloseAnswer AskToSaveChangedRules(QWidget* parent, const std::filesystem::path& file, Wording question);

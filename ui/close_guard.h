// Before the window closes with a rules file whose settings were changed since
// it was opened or saved: asks whether to save them (保存 / 不保存 / 取消).
#pragma once

#include <filesystem>

class QWidget;

enum class CloseAnswer { save, dontSave, cancel };

// A modal question over `parent` naming `file`; closing the question cancels.
CloseAnswer AskToSaveBeforeClose(QWidget* parent, const std::filesystem::path& file);

// Qt's own texts in Chinese: the file dialogs, message boxes and the edit
// boxes' context menus, from Debian's qt6-translations-l10n.
#pragma once

class QCoreApplication;

// Installs Qt's Chinese translations on `application`; false (and Qt's own
// English texts) when they are not installed.
bool InstallQtChineseTranslations(QCoreApplication& application);

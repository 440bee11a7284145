// Qt's own texts in Chinese once its translations are installed: an edit box's
// context menu.
#include "ui/qt_translations.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <memory>

namespace {

TEST(QtTranslationsTest, TheEditBoxesContextMenuSpeaksChinese) {
  // The translations go into the running application. When they cannot be installed, the test is
  // skipped rather than failed.
  if (!InstallQtChineseTranslations(*QApplication::instance())) {
    GTEST_SKIP() << "Qt's Chinese translations are not installed (qt6-translations-l10n)";
  }
  QLineEdit edit(QStringLiteral("文本"));
  // createStandardContextMenu hands the menu to the caller, so unique_ptr deletes it. The action
  // texts must include 复制 and no English "Copy".
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) texts << action->text();
  EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("复制"))) << texts.join(u'|').toStdString();
  EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("Copy"))) << texts.join(u'|').toStdString();
}

}  // namespace

/*
 * Keeps a menu whose actions mirror client-area controls: entries_ and actions_ run in parallel,
 * index i in both being one entry. Refresh recomputes every caption and enabled state when the
 * menu opens, after each Add, and when a watched control is shown, hidden, enabled or disabled.
 */
#include "ui/test_menu.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <utility>

TestMenu::TestMenu(QMenuBar* menuBar, const QString& title) : QObject(menuBar), menu_(menuBar->addMenu(title)) {
  connect(menu_, &QMenu::aboutToShow, this, &TestMenu::Refresh);
}

void TestMenu::Add(Entry entry, const QKeySequence& shortcut) {
  // Triggering the action runs entry.act directly.
  QAction* action = menu_->addAction(entry.text(), entry.act);
  action->setShortcut(shortcut);
  // The shortcut works while the focus is anywhere in the window.
  action->setShortcutContext(Qt::WindowShortcut);
  entry.control->installEventFilter(this);
  entries_.push_back(std::move(entry));
  actions_.push_back(action);
  Refresh();
}

void TestMenu::Refresh() {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    actions_[i]->setText(entry.text());
    // isHidden() reads the control's own hidden flag, not whether its ancestors are visible.
    actions_[i]->setEnabled(!entry.control->isHidden() && entry.control->isEnabled() && entry.takesClick());
  }
}

bool TestMenu::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ShowToParent || type == QEvent::HideToParent || type == QEvent::EnabledChange) Refresh();
  // The event is passed on, never consumed.
  return QObject::eventFilter(watched, event);
}

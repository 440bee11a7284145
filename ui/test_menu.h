// The 测试 menu: the six step tests and 开始采集/停止采集, each with a
// shortcut, for work from the keyboard. Each entry stands for a control of the
// client area (a "[测试]" label, the collect button) and is enabled exactly
// when a click on that control would act: the control is shown and enabled
// and the window takes such a click now.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QKeySequence;
class QMenu;
class QMenuBar;
class QWidget;

class TestMenu final : public QObject {
 public:
  struct Entry {
    QWidget* control;                  // the label or button the entry stands for
    std::function<QString()> text;     // the entry's caption, read each time the menu opens
    std::function<bool()> takesClick;  // whether the window acts on a click on `control` now
    std::function<void()> act;         // what a click on `control` does
  };

  TestMenu(QMenuBar* menuBar, const QString& title);

  void Add(Entry entry, const QKeySequence& shortcut);
  // Sets every entry's enabled state (and caption) from its control and the window.
  void Refresh();

  QMenu* Menu() const { return menu_; }
  const std::vector<QAction*>& Actions() const { return actions_; }

 protected:
  // A control shown, hidden, enabled or disabled refreshes the entries.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMenu* menu_;
  std::vector<Entry> entries_;
  std::vector<QAction*> actions_;  // by entry
};

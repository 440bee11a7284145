// The program's only window: the controls of the six steps, the log box, the
// "[测试]" labels, the copy and collect buttons in the client area, and above
// it a menu bar to open and save rules files and to edit the settings it
// keeps beyond the client area. It implements the window
// operations for the rest of the program: on the window thread they act at
// once; from another thread they are carried over to the window thread and the
// caller waits until they are done, in the order they were made.
#pragma once

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "run/collection_run.h"
#include "run/collection_worker.h"
#include "run/window_operations.h"
#include "run/wordings.h"
#include "ui/widget_id.h"

class QMenu;
class QMenuBar;
class TestMenu;
struct ControlRow;

enum class RulesDialog { Open, Save };

class MainWindow final : public QWidget, public WindowOperations {
  Q_OBJECT

 public:
  // `results` must outlive the window.
  explicit MainWindow(StepResults& results);
  // Stops a run still going and waits for its thread before anything goes.
  ~MainWindow() override;

  std::string GetText(ControlId control) override;
  void SetText(ControlId control, std::string_view text) override;
  void AppendText(ControlId control, std::string_view text) override;
  bool IsTicked(ControlId control) override;
  void SetTicked(ControlId control, bool ticked) override;
  void SetEnabled(ControlId control, bool enabled) override;
  void SetVisible(ControlId control, bool visible) override;
  void SetTextColour(ControlId control, Rgb colour) override;
  std::string GetKeptSetting(Setting setting) override;
  void SetKeptSetting(Setting setting, std::string_view text) override;

  // The widget of a control (the window itself for ControlId::主窗口). Window thread only.
  QWidget* Control(ControlId control) const;
  // Any widget of the window, group boxes and plain labels included. Window thread only.
  QWidget* Widget(WidgetId widget) const;

  // Sets every setting from a rules file, puts the step indicator back at step
  // 1 and remembers the file for 保存规则 and 最近打开; the log names the
  // file, its unknown keys and its missing ones. Refused while a run is going;
  // a file that cannot be read or is invalid changes nothing and the log says
  // why. When the settings of the rules file opened before were changed, it
  // first asks whether to save them, as closing does; 取消 opens nothing.
  // True when the file was opened.
  bool OpenRulesFile(const std::filesystem::path& file);
  // Writes every setting to `file` (atomically) and remembers it; the log
  // names the file, or says it could not be written. True when written.
  bool SaveRulesFile(const std::filesystem::path& file);

  // Asks the user for the rules file to open or to save to; an empty path when
  // the user cancels. A file dialog unless a test puts its own answer here.
  std::function<std::filesystem::path(RulesDialog)> chooseRulesFile;
  // Shows a folder in the desktop's file manager; false when it cannot.
  // QDesktopServices unless a test puts its own here.
  std::function<bool(const std::filesystem::path&)> showFolder;

 protected:
  // Closing with a rules file whose settings changed since it was opened or
  // saved first asks whether to save them (保存 / 不保存 / 取消); 取消, or a
  // save that fails, keeps the window open. Closing stops a run under way (its
  // page fetch is cut short) and waits for its thread; the window is then only
  // hidden, never destroyed, so a handler paused in a nested event loop finds
  // it intact when it goes on.
  void closeEvent(QCloseEvent* event) override;
  // A local file dropped anywhere on the window, edit boxes included, is
  // opened as a rules file.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* CreateControl(const ControlRow& row);
  void ConnectHandlers();
  void CreateMenuBar();
  void CreateTestMenu();
  // With a rules file whose settings changed since it was opened or saved,
  // asks `question` (保存 / 不保存 / 取消); false for 取消, or a save that failed.
  bool MaySetRulesAside(Wording question);
  void OnOpenRules();
  void OnSaveRules();
  void OnSaveRulesAs();
  void RememberRulesFile(const std::filesystem::path& file);
  void FillRecentMenu();
  void Log(std::string_view gbk);
  void OnCollectButtonClicked();
  void StartOrStopCollection();
  void OnCopyPlaceholderClicked();
  void OnTestLabelClicked(int step);
  void OnSuggestRules();
  void OnSettings();
  // 合并成书…: the last run's saved articles as a book in the output folder.
  void OnMakeBook();
  // 打开输出目录: the output folder in the desktop's file manager; the log
  // says when it does not exist yet or cannot be shown.
  void OnOpenOutputFolder();
  void StopRunAndWait();

  // Runs a step test or 自动识别, which fetch while the window keeps serving
  // its events, with the busy cursor over the window; clicks that would start
  // another handler inside it are ignored until it returns.
  template <typename Action>
  void RunBusy(Action action);

  // Runs `action` on the window thread and returns its result.
  template <typename Action>
  auto OnWindowThread(Action action) -> decltype(action());

  StepResults& results_;
  QMenuBar* menuBar_ = nullptr;
  QWidget* client_ = nullptr;                      // the controls' area, below the menu bar
  QMenu* recentMenu_ = nullptr;                    // 最近打开
  TestMenu* testMenu_ = nullptr;                   // 测试
  std::filesystem::path rulesFile_;                // the file last opened or saved; 保存规则 writes it
  std::string rulesAsSaved_;                       // RulesJson of the settings when rulesFile_ was opened or saved
  std::array<QWidget*, kWidgetCount> controls_{};  // owned by their Qt parents
  std::array<std::string, kSettingCount> kept_{};  // by Setting: the settings kept without a control
  FetchAbort fetchAbort_;                          // the step tests' fetches, cut short at close
  CollectionWorker worker_;
  bool closing_ = false;
  bool collectClickUnderWay_ = false;  // OnCollectButtonClicked is on the stack
  bool busy_ = false;                  // a step test or 自动识别 is on the stack
};

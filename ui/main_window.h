// The program's only window: the controls of the six steps, the log box, the
// "[测试]" labels, the copy and collect buttons. It implements the window
// operations for the rest of the program: on the window thread they act at
// once; from another thread they are carried over to the window thread and the
// caller waits until they are done, in the order they were made.
#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <string>
#include <string_view>

#include "core/control_id.h"
#include "core/step_results.h"
#include "run/window_operations.h"
#include "services/page_fetcher.h"
#include "ui/collection_worker.h"

struct ControlRow;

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
  void SetEnabled(ControlId control, bool enabled) override;
  void SetVisible(ControlId control, bool visible) override;
  void SetTextColour(ControlId control, Rgb colour) override;

  // The widget of a control (the window itself for ControlId::主窗口). Window thread only.
  QWidget* Control(ControlId control) const;

 protected:
  // Closing stops a run under way (its page fetch is cut short) and waits for
  // its thread; the window is then only hidden, never destroyed, so a handler
  // paused in a nested event loop finds it intact when it goes on.
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* CreateControl(const ControlRow& row);
  void ConnectHandlers();
  void OnCollectButtonClicked();
  void OnCopyPlaceholderClicked();
  void StopRunAndWait();

  // Runs `action` on the window thread and returns its result.
  template <typename Action>
  auto OnWindowThread(Action action) -> decltype(action());

  // Paints the log box at most once per interval while appends keep coming.
  void DeferLogRepaint();

  StepResults& results_;
  std::array<QWidget*, kControlCount> controls_{};  // owned by their Qt parents
  FetchAbort fetchAbort_;                           // the step tests' fetches, cut short at close
  CollectionWorker worker_;
  bool closing_ = false;
  QTimer logRepaint_;
  bool collectClickUnderWay_ = false;  // OnCollectButtonClicked is on the stack
};

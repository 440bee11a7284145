// A window held in memory: every control's text, tick, colour, enabled and
// shown state, and the settings it keeps beyond its client area; the texts
// and kept settings start from the settings' defaults (their UTF-8 texts as
// GBK), the rest unset (empty, not ticked, black, disabled, hidden) until an
// operation sets it. The collector without a display runs the
// collection run and the step tests on it; tests and benchmarks use it to
// watch a run. Not thread-safe: one thread at a time.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "run/collection_settings.h"
#include "run/control_id.h"
#include "run/window_operations.h"

struct WindowCall {
  enum class Kind { GetText, SetText, AppendText, IsTicked, SetTicked, SetEnabled, SetVisible, SetTextColour };
  Kind kind;
  ControlId control;
  std::string text;  // the text set or appended; "" for the other kinds
  friend bool operator==(const WindowCall&, const WindowCall&) = default;
};

class MemoryWindow : public WindowOperations {
 public:
  MemoryWindow();

  // Direct access for setting up and checking; not recorded.
  std::string& Text(ControlId control) { return texts_[Index(control)]; }
  std::string& Kept(Setting setting) { return kept_[static_cast<std::size_t>(setting)]; }
  bool& Ticked(ControlId control) { return ticked_[Index(control)]; }
  Rgb TextColour(ControlId control) const { return colours_[Index(control)]; }
  bool Enabled(ControlId control) const { return enabled_[Index(control)]; }
  bool Shown(ControlId control) const { return shown_[Index(control)]; }

  // Every operation in the order made (when `recordCalls` is on).
  std::vector<WindowCall> calls;
  bool recordCalls = true;
  // Runs after every operation has taken effect: an observer may report it,
  // change controls or set a stop flag in the middle of a run.
  std::function<void(const WindowCall&)> afterCall;

  std::string GetText(ControlId control) override;
  void SetText(ControlId control, std::string_view text) override;
  void AppendText(ControlId control, std::string_view text) override;
  bool IsTicked(ControlId control) override;
  void SetTicked(ControlId control, bool ticked) override;
  void SetEnabled(ControlId control, bool enabled) override;
  void SetVisible(ControlId control, bool visible) override;
  void SetTextColour(ControlId control, Rgb colour) override;
  // Kept settings are read and set directly: they are no window calls and are
  // not recorded.
  std::string GetKeptSetting(Setting setting) override { return Kept(setting); }
  void SetKeptSetting(Setting setting, std::string_view text) override { Kept(setting) = text; }

 private:
  static std::size_t Index(ControlId control) { return static_cast<std::size_t>(control); }
  void Done(const WindowCall& call);

  std::array<std::string, kControlCount> texts_{};
  std::array<bool, kControlCount> ticked_{};
  std::array<Rgb, kControlCount> colours_{};
  std::array<bool, kControlCount> enabled_{};
  std::array<bool, kControlCount> shown_{};
  std::array<std::string, kSettingCount> kept_{};  // by Setting; used for the kept settings only
};

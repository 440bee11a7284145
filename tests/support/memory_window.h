// A window held in memory, for tests and benchmarks of the collection run:
// every control's text and tick, starting from the settings' defaults (their
// UTF-8 texts as GBK), and a record of the operations made on it. Header-only,
// so the benchmarks can use it without the test libraries.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/collection_settings.h"
#include "pipeline/control_id.h"
#include "run/window_operations.h"
#include "text/gbk_codec.h"

struct WindowCall {
  enum class Kind { GetText, SetText, AppendText, IsTicked, SetTicked, SetEnabled, SetVisible, SetTextColour };
  Kind kind;
  ControlId control;
  std::string text;  // the text set or appended; "" for the other kinds
  friend bool operator==(const WindowCall&, const WindowCall&) = default;
};

class MemoryWindow : public WindowOperations {
 public:
  MemoryWindow() {
    for (const SettingField& setting : CollectionSettings()) {
      if (setting.kind != SettingKind::Flag) Text(setting.control) = Utf8ToGbk(setting.defaultUtf8);
    }
  }

  // Direct access for a test's setup and checks; not recorded.
  std::string& Text(ControlId control) { return texts_[Index(control)]; }
  bool& Ticked(ControlId control) { return ticked_[Index(control)]; }

  // Every operation in the order made (when `recordCalls` is on).
  std::vector<WindowCall> calls;
  bool recordCalls = true;
  // Runs after every operation has taken effect: a test may change controls
  // there, or set a stop flag, in the middle of a run.
  std::function<void(const WindowCall&)> afterCall;

  std::string GetText(ControlId control) override {
    std::string text = Text(control);
    Done({WindowCall::Kind::GetText, control, ""});
    return text;
  }
  void SetText(ControlId control, std::string_view text) override {
    Text(control) = text;
    Done({WindowCall::Kind::SetText, control, std::string(text)});
  }
  void AppendText(ControlId control, std::string_view text) override {
    Text(control) += text;
    Done({WindowCall::Kind::AppendText, control, std::string(text)});
  }
  bool IsTicked(ControlId control) override {
    const bool ticked = Ticked(control);
    Done({WindowCall::Kind::IsTicked, control, ""});
    return ticked;
  }
  void SetTicked(ControlId control, bool ticked) override {
    Ticked(control) = ticked;
    Done({WindowCall::Kind::SetTicked, control, ""});
  }
  void SetEnabled(ControlId control, bool) override { Done({WindowCall::Kind::SetEnabled, control, ""}); }
  void SetVisible(ControlId control, bool) override { Done({WindowCall::Kind::SetVisible, control, ""}); }
  void SetTextColour(ControlId control, Rgb) override { Done({WindowCall::Kind::SetTextColour, control, ""}); }

 private:
  static std::size_t Index(ControlId control) { return static_cast<std::size_t>(control); }

  void Done(const WindowCall& call) {
    if (recordCalls) calls.push_back(call);
    if (afterCall) afterCall(call);
  }

  std::array<std::string, kControlCount> texts_{};
  std::array<bool, kControlCount> ticked_{};
};

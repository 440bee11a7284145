/*
 * Keeps every control's state in arrays indexed by the control's number. Each operation override
 * first changes that state, then passes the call to Done, which logs it in `calls` and hands it to
 * `afterCall`. A test can therefore read back both the final state and the order of operations.
 * Kept settings are read and written directly and never reach Done.
 */
#include "run/memory_window.h"

#include "run/collection_settings.h"
#include "text/gbk_codec.h"

// Flag settings are skipped, so their ticks start false. Every other setting's control starts with
// its default converted to GBK.
MemoryWindow::MemoryWindow() {
  for (const SettingField& setting : CollectionSettings()) {
    if (setting.kind != SettingKind::Flag) Text(setting.control) = Utf8ToGbk(setting.defaultUtf8);
  }
  for (const SettingField& setting : SettingsBeyondClientArea()) Kept(setting.setting) = Utf8ToGbk(setting.defaultUtf8);
}

std::string MemoryWindow::GetText(ControlId control) {
  // The text is copied before Done, so an afterCall that changes this control does not change the
  // value returned.
  std::string text = Text(control);
  Done({WindowCall::Kind::GetText, control, ""});
  return text;
}

void MemoryWindow::SetText(ControlId control, std::string_view text) {
  Text(control) = text;
  Done({WindowCall::Kind::SetText, control, std::string(text)});
}

void MemoryWindow::AppendText(ControlId control, std::string_view text) {
  Text(control) += text;
  Done({WindowCall::Kind::AppendText, control, std::string(text)});
}

bool MemoryWindow::IsTicked(ControlId control) {
  const bool ticked = Ticked(control);
  Done({WindowCall::Kind::IsTicked, control, ""});
  return ticked;
}

void MemoryWindow::SetTicked(ControlId control, bool ticked) {
  Ticked(control) = ticked;
  Done({WindowCall::Kind::SetTicked, control, ""});
}

void MemoryWindow::SetEnabled(ControlId control, bool enabled) {
  enabled_[Index(control)] = enabled;
  Done({WindowCall::Kind::SetEnabled, control, ""});
}

void MemoryWindow::SetVisible(ControlId control, bool visible) {
  shown_[Index(control)] = visible;
  Done({WindowCall::Kind::SetVisible, control, ""});
}

void MemoryWindow::SetTextColour(ControlId control, Rgb colour) {
  colours_[Index(control)] = colour;
  Done({WindowCall::Kind::SetTextColour, control, ""});
}

// The call is logged before afterCall runs, so an observer that reads `calls` already finds this
// call in it.
void MemoryWindow::Done(const WindowCall& call) {
  if (recordCalls) calls.push_back(call);
  if (afterCall) afterCall(call);
}

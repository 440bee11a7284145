// The window as the collection run sees it: the few operations it needs on the
// controls, named by ControlId, and on the settings it keeps without a
// control, with texts as GBK. The Qt window implements
// them; called from the worker they are carried over to the window thread and
// the caller waits until they are done, in order.
#pragma once

#include <string>
#include <string_view>

#include "run/collection_settings.h"
#include "run/control_id.h"

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

class WindowOperations {
 public:
  virtual ~WindowOperations() = default;

  // An edit box's whole text, a caption, or the window's caption.
  virtual std::string GetText(ControlId control) = 0;
  virtual void SetText(ControlId control, std::string_view text) = 0;
  // Adds `text` at the end of an edit box's text, nothing inserted between.
  virtual void AppendText(ControlId control, std::string_view text) = 0;
  virtual bool IsTicked(ControlId control) = 0;
  virtual void SetTicked(ControlId control, bool ticked) = 0;
  virtual void SetEnabled(ControlId control, bool enabled) = 0;
  virtual void SetVisible(ControlId control, bool visible) = 0;
  virtual void SetTextColour(ControlId control, Rgb colour) = 0;

  // The value of a setting the window keeps beyond its client area
  // (IsKeptSetting): GBK text as a box would hold it, an integer as decimal
  // text, a flag as "1" when on. Each starts as its default from the table.
  virtual std::string GetKeptSetting(Setting setting) = 0;
  virtual void SetKeptSetting(Setting setting, std::string_view text) = 0;
};

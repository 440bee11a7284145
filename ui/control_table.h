// The main window's controls as data: one row per control with its kind,
// parent, rectangle, initial text and looks. The window creates its controls
// from these rows in a loop; nothing else in the program positions a control.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "run/step_tests.h"
#include "run/wordings.h"
#include "ui/widget_id.h"

enum class ControlKind {
  GroupBox,
  Label,
  TestLabel,      // a "[测试]" label: acts on a left-button release inside it
  LineEdit,       // single-line edit box
  IntegerEdit,    // single-line edit box that accepts "-?[0-9]*" when typed
  MultiLineEdit,  // one marker, word or rule per line; a vertical scroll bar when the text does not fit
  LogBox,         // multi-line with a vertical scroll bar that is always shown
  CheckBox,
  Button,
};

enum class FontRule {
  WindowDefault,
  Edit12Px,  // 12 pixels high, normal weight, no face named
};

enum class CursorShape { Arrow, Hand };

// Pixels relative to the parent's top-left corner (the window's client area or
// the group box).
struct ControlRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Marks a control whose text at start is its setting's default (collection_settings.h).
inline constexpr std::optional<std::string_view> kFromSettings = std::nullopt;

struct ControlRow {
  WidgetId id;
  ControlKind kind;
  WidgetId parent;  // WidgetId::主窗口 for the client area
  ControlRect rect;
  std::optional<std::string_view> textUtf8;  // kFromSettings: the setting's default
  FontRule font = FontRule::WindowDefault;
  Rgb colour = {0, 0, 0};  // text colour
  bool visible = true;
  bool enabled = true;
  CursorShape cursor = CursorShape::Arrow;
  std::string_view name = {};  // the accessible name; empty: the caption
  std::string_view tip = {};   // the tooltip: what the control holds or does; empty: none
};

// Every widget but the window itself, in the order of WidgetId; parents come
// before their children.
std::span<const ControlRow> ControlTable();
// The row of a widget; not for WidgetId::主窗口, which has none.
const ControlRow& ControlRowOf(WidgetId id);

// The controls that take the keyboard focus, in the order of the six steps.
std::span<const WidgetId> TabOrder();

// The window: its place on the screen, its client size (holds every rectangle
// with a margin) and its caption at start.
inline constexpr int kWindowLeft = 50;
inline constexpr int kWindowTop = 50;
inline constexpr int kClientWidth = 801;
inline constexpr int kClientHeight = 652;
inline constexpr std::string_view kWindowCaptionUtf8 = WordingUtf8(Wording::windowCaption);

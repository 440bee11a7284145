#include "ui/widget_id.h"

#include <array>
#include <cstddef>

namespace {

// Row i is the widget of the control numbered i: both lists are expanded from
// the same entries in the same order, so every control has its row.
#define GLEANER_WIDGET_OF_CONTROL(name) WidgetId::name,
constexpr std::array<WidgetId, kControlCount> kWidgets = {
    GLEANER_WINDOW_WIDGETS(GLEANER_WIDGET_OF_CONTROL, GLEANER_WIDGET_SKIPPED)};
#undef GLEANER_WIDGET_OF_CONTROL

}  // namespace

WidgetId WidgetOf(ControlId control) { return kWidgets[static_cast<std::size_t>(control)]; }

// Every widget of the main window, in the order of the control table: the
// controls the rest of the program names (ControlId) and the group boxes, plain
// labels and the copy button that only the window knows. Both lists come from
// the one list in run/window_widgets.h.
#pragma once

#include "run/control_id.h"

enum class WidgetId { GLEANER_WINDOW_WIDGETS(GLEANER_WIDGET_ENUMERATOR, GLEANER_WIDGET_ENUMERATOR) };

inline constexpr int kWidgetCount = 0 GLEANER_WINDOW_WIDGETS(GLEANER_WIDGET_COUNTED, GLEANER_WIDGET_COUNTED);

// The widget of a control: the widget of the same name.
WidgetId WidgetOf(ControlId control);

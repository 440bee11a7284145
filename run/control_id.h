// The names of the window and of the controls that the rest of the program
// reads and changes: the window's caption, the boxes and check boxes that hold
// the settings, the log box, the "[测试]" labels and the collect button. The
// settings table says which control holds each setting; the run and the step
// tests name the controls they read and change. The names come from the one
// list of the window's widgets (run/window_widgets.h); the window's other
// widgets are the window's own business.
#pragma once

#include "run/window_widgets.h"

// The CONTROL entries of the list, in its order.
enum class ControlId { GLEANER_WINDOW_WIDGETS(GLEANER_WIDGET_ENUMERATOR, GLEANER_WIDGET_SKIPPED) };

inline constexpr int kControlCount = 0 GLEANER_WINDOW_WIDGETS(GLEANER_WIDGET_COUNTED, GLEANER_WIDGET_SKIPPED);

// The test label of step n (1..6).
ControlId TestLabelOfStep(int step);

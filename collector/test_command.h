// gleaner-collect RULES --test [--quiet]: the six step tests in order on a
// window held in memory, each step's output on standard output, up to the
// first step that did not pass; the last line says which, if any.
#pragma once

#include "collector/arguments.h"
#include "collector/exit_status.h"
#include "run/memory_window.h"

// `window` holds the rules' settings.
ExitStatus TestSteps(const TestArguments& arguments, MemoryWindow& window);

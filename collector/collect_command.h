// gleaner-collect RULES [--out DIR] [--quiet]: the window's collection run on
// a window held in memory, reported on the terminal (RunReport).
#pragma once

#include "collector/arguments.h"
#include "collector/exit_status.h"
#include "run/memory_window.h"

// `window` holds the rules' settings.
ExitStatus Collect(const CollectArguments& arguments, MemoryWindow& window);

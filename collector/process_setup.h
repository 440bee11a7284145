// What the collector's process needs from the system before it does anything:
// standard streams that stay where the caller put them and carry the
// program's bytes unchanged, and a console that shows its UTF-8 (Chinese
// included) as text.
#pragma once

void PrepareProcess();

// Ends the process at once with `status`: no destructor and no exit handler
// runs, but the console gets back what PrepareProcess changed.
[[noreturn]] void EndProcessAtOnce(int status);

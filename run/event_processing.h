// The event processing the core asks for in its long loops (pipeline/event_hook.h).
#pragma once

// Installs a hook that processes the pending Qt events of the calling thread,
// when that thread has an event loop; elsewhere it does nothing. Call once in
// main(), before other threads start.
void InstallQtEventProcessing();

// Lets long loops of the core give the calling thread a chance to process its
// pending events. The program installs a hook at start-up (the window's event
// dispatch); without one, ProcessPendingEvents does nothing. The core knows
// nothing about the event system behind the hook.
#pragma once

using ProcessEventsHook = void (*)();

// Installs the hook (nullptr removes it). Call before other threads start.
void InstallProcessEventsHook(ProcessEventsHook hook);

// Processes the calling thread's pending events through the installed hook.
void ProcessPendingEvents();

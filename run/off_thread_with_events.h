// Long work kept off the window thread: the work runs on a thread of its own
// while the thread that waits for it keeps processing its events, so the
// window repaints, reacts to its close button and serves the window requests
// other threads make meanwhile.
#pragma once

#include <functional>

class QThread;

// Runs `work` on a new thread and returns once it has ended. Meanwhile the
// application's thread keeps processing its events (handlers may run inside
// this call, as inside PauseWithEvents); the wait goes on when the application
// is quitting, since it must not end before the work. Called on any other
// thread, or with no application, `work` runs directly: such a thread is
// already off the window thread.
void RunOffThreadWithEvents(const std::function<void()>& work);

// Returns once `thread` has ended (at once when it has not started or has
// ended already), processing the calling thread's events meanwhile; then joins it.
void WaitForThreadWithEvents(QThread& thread);

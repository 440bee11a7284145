/*
 * One atomic function pointer shared by all threads; each call runs whatever hook is current.
 */
#include "pipeline/event_hook.h"

#include <atomic>

namespace {
std::atomic<ProcessEventsHook> installedHook{nullptr};
}

void InstallProcessEventsHook(ProcessEventsHook hook) { installedHook.store(hook); }

void ProcessPendingEvents() {
  if (ProcessEventsHook hook = installedHook.load()) hook();
}

#include <windows.h>

#include "tests/support/stop_signal.h"

// A console event reaches every process of a console: this one attaches to
// the child's console for the moment of sending. It ignores the events from
// then on (a test stops its children, never itself).
bool SendStopSignal(std::int64_t pid, StopSignal signal) {
  SetConsoleCtrlHandler(nullptr, TRUE);
  const bool hadConsole = GetConsoleWindow() != nullptr;
  FreeConsole();
  bool sent = false;
  if (AttachConsole(static_cast<DWORD>(pid))) {
    sent = GenerateConsoleCtrlEvent(signal == StopSignal::interrupt ? CTRL_C_EVENT : CTRL_BREAK_EVENT, 0) != FALSE;
    FreeConsole();
  }
  if (hadConsole) AttachConsole(ATTACH_PARENT_PROCESS);
  return sent;
}

#include <windows.h>

#include "tools/sample_site/stop_request.h"

namespace {

// Set by the console handler, which the system runs on a thread of its own.
HANDLE stopped = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD) {
  SetEvent(stopped);
  // Closing the console ends the process once the handler returns: the main
  // thread is given the moment to stop the site first.
  Sleep(INFINITE);
  return TRUE;
}

}  // namespace

StopRequest::StopRequest() {
  stopped = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(&OnConsoleEvent, TRUE);
}

void StopRequest::Wait() { WaitForSingleObject(stopped, INFINITE); }

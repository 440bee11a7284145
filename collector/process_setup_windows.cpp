#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "collector/process_setup.h"

namespace {

UINT consoleOutputCodePage = 0;

void RestoreConsole() {
  if (consoleOutputCodePage != 0) SetConsoleOutputCP(consoleOutputCodePage);
}

}  // namespace

void PrepareProcess() {
  // The output is UTF-8 with "\r\n" where the program writes it, byte for
  // byte as on Debian: no "\n" becomes "\r\n" on the way.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // cmd.exe and PowerShell show the console's output code page; UTF-8 makes
  // the Chinese readable. The user's code page is given back at the end.
  consoleOutputCodePage = GetConsoleOutputCP();
  if (consoleOutputCodePage != 0 && consoleOutputCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
    std::atexit(&RestoreConsole);
  } else {
    consoleOutputCodePage = 0;
  }
}

void EndProcessAtOnce(int status) {
  RestoreConsole();
  std::_Exit(status);
}

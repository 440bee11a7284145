#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "collector/process_setup.h"

void PrepareProcess() {
  // A standard stream the caller closed (`>&-`) is opened on /dev/null first:
  // otherwise the next file the program opens (an article file, a socket)
  // would take its number and receive what was meant for the terminal.
  for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
    if (fcntl(stream, F_GETFD) == -1 && errno == EBADF) open("/dev/null", O_RDWR);
  }
  // A reader of standard output that leaves (`| head`) must not end the run:
  // writes to it then fail with EPIPE instead, and the report carries on
  // without it.
  std::signal(SIGPIPE, SIG_IGN);
}

void EndProcessAtOnce(int status) { std::_Exit(status); }

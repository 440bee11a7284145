/*
 * Sets SO_REUSEADDR on the sample site's listening socket.
 */
#include <sys/socket.h>

#include "tools/sample_site/exclusive_port.h"

void HoldPortAlone(std::intptr_t socket) {
  const int on = 1;
  setsockopt(static_cast<int>(socket), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

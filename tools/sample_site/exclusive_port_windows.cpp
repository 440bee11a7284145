/*
 * Sets SO_EXCLUSIVEADDRUSE on the listening socket so that no other socket can bind its port.
 */
#include <winsock2.h>

#include "tools/sample_site/exclusive_port.h"

void HoldPortAlone(std::intptr_t socket) {
  const BOOL on = TRUE;
  setsockopt(static_cast<SOCKET>(socket), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on),
             sizeof on);
}

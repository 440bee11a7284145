// The sample site's listening socket holds its port alone: a port another
// listener holds must fail to bind, not be shared (cpp-httplib's default on
// Debian shares it through SO_REUSEPORT). SO_REUSEADDR on Debian, which still
// lets a port that lingers in TIME_WAIT be taken again (exclusive_port_posix.cpp);
// SO_EXCLUSIVEADDRUSE on Windows, where SO_REUSEADDR would let another
// program take a port in use (exclusive_port_windows.cpp).
#pragma once

#include <cstdint>

// `socket` is the socket's descriptor, or its Winsock SOCKET.
void HoldPortAlone(std::intptr_t socket);

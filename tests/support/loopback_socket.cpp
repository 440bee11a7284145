/*
 * Move assignment and the destructor, shared by both platforms, release the held socket through
 * the platform's Close.
 */
#include "tests/support/loopback_socket.h"

LoopbackSocket& LoopbackSocket::operator=(LoopbackSocket&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = other.handle_;
    other.handle_ = kNoHandle;
  }
  return *this;
}

LoopbackSocket::~LoopbackSocket() { Close(); }

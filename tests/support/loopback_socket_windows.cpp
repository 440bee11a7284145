/*
 * Winsock implementation of LoopbackSocket. The handle holds a SOCKET, and Winsock is started the
 * first time a socket is bound. Sockets are made non-inheritable, and waits use WSAPoll.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include <vector>

#include "tests/support/loopback_socket.h"

namespace {

// Winsock is started once for the process and left running until it ends.
bool WinsockStarted() {
  // The function-local static runs WSAStartup once, even across threads, and remembers whether it
  // worked.
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

sockaddr_in LoopbackAddress(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // u_short is Winsock's 16-bit port type.
  address.sin_port = htons(static_cast<u_short>(port));
  return address;
}

SOCKET Native(std::intptr_t handle) { return static_cast<SOCKET>(handle); }

}  // namespace

LoopbackSocket LoopbackSocket::Bound(Kind kind) {
  if (!WinsockStarted()) return LoopbackSocket();
  // WSA_FLAG_NO_HANDLE_INHERIT: child processes do not inherit it.
  const SOCKET socket = WSASocketW(AF_INET, kind == Kind::stream ? SOCK_STREAM : SOCK_DGRAM, 0, nullptr, 0,
                                   WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
  if (socket == INVALID_SOCKET) return LoopbackSocket();
  // The socket is wrapped before bind, so a failed bind closes it in the destructor.
  LoopbackSocket bound(static_cast<std::intptr_t>(socket));
  const sockaddr_in address = LoopbackAddress(0);
  if (bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return LoopbackSocket();
  return bound;
}

void LoopbackSocket::Close() {
  if (handle_ != kNoHandle) closesocket(Native(handle_));
  handle_ = kNoHandle;
}

int LoopbackSocket::Port() const {
  sockaddr_in address{};
  // Winsock takes the address length as an int rather than socklen_t.
  int length = sizeof address;
  if (getsockname(Native(handle_), reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
  return ntohs(address.sin_port);
}

bool LoopbackSocket::Listen() { return listen(Native(handle_), 16) == 0; }

LoopbackSocket LoopbackSocket::Accept() {
  // Winsock's accept takes no flags, unlike accept4.
  const SOCKET connection = accept(Native(handle_), nullptr, nullptr);
  return connection == INVALID_SOCKET ? LoopbackSocket() : LoopbackSocket(static_cast<std::intptr_t>(connection));
}

std::ptrdiff_t LoopbackSocket::Send(std::string_view bytes) {
  // Winsock takes lengths as int, so sizes are cast, and it needs no MSG_NOSIGNAL because it
  // raises no SIGPIPE.
  return send(Native(handle_), bytes.data(), static_cast<int>(bytes.size()), 0);
}

std::ptrdiff_t LoopbackSocket::Receive(char* buffer, std::size_t size) {
  return recv(Native(handle_), buffer, static_cast<int>(size), 0);
}

bool LoopbackSocket::SendTo(int port, std::string_view bytes) {
  const sockaddr_in address = LoopbackAddress(port);
  return sendto(Native(handle_), bytes.data(), static_cast<int>(bytes.size()), 0,
                reinterpret_cast<const sockaddr*>(&address), sizeof address) == static_cast<int>(bytes.size());
}

void LoopbackSocket::CloseWithReset() {
  const linger abortive{1, 0};
  // Winsock's setsockopt takes the option as a const char pointer; linger {1, 0} makes closesocket
  // send a reset.
  setsockopt(Native(handle_), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abortive), sizeof abortive);
  Close();
}

int LoopbackSocket::WaitReadable(std::initializer_list<const LoopbackSocket*> sockets,
                                 std::chrono::milliseconds timeout) {
  std::vector<WSAPOLLFD> watched;
  // POLLRDNORM asks for normal data to read, which is also how a listener reports a pending
  // connection.
  for (const LoopbackSocket* socket : sockets) watched.push_back({Native(socket->handle_), POLLRDNORM, 0});
  // -1 makes WSAPoll wait without limit, matching a negative timeout.
  const INT count = timeout.count() < 0 ? -1 : static_cast<INT>(timeout.count());
  // A timeout (0) and SOCKET_ERROR both give -1.
  if (WSAPoll(watched.data(), static_cast<ULONG>(watched.size()), count) <= 0) return -1;
  for (std::size_t i = 0; i < watched.size(); ++i) {
    if (watched[i].revents != 0) return static_cast<int>(i);
  }
  return -1;
}

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "tests/support/loopback_socket.h"

namespace {

// Port 0 makes bind pick a free port, which Port() then reads back.
sockaddr_in LoopbackAddress(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

LoopbackSocket LoopbackSocket::Bound(Kind kind) {
  // SOCK_CLOEXEC is or-ed into the type, so the flag is set when the socket is created.
  const int fd = socket(AF_INET, (kind == Kind::stream ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
  if (fd < 0) return LoopbackSocket();
  LoopbackSocket bound(fd);
  const sockaddr_in address = LoopbackAddress(0);
  // On failure `bound` goes out of scope and its destructor closes fd.
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return LoopbackSocket();
  return bound;
}

void LoopbackSocket::Close() {
  if (handle_ != kNoHandle) close(Descriptor(handle_));
  handle_ = kNoHandle;
}

int LoopbackSocket::Port() const {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  // getsockname reports the port chosen at bind, and ntohs turns it back to host order.
  if (getsockname(Descriptor(handle_), reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
  return ntohs(address.sin_port);
}

// The backlog allows 16 pending connections.
bool LoopbackSocket::Listen() { return listen(Descriptor(handle_), 16) == 0; }

LoopbackSocket LoopbackSocket::Accept() {
  // accept4 sets close-on-exec on the new connection as well.
  const int connection = accept4(Descriptor(handle_), nullptr, nullptr, SOCK_CLOEXEC);
  return connection < 0 ? LoopbackSocket() : LoopbackSocket(connection);
}

std::ptrdiff_t LoopbackSocket::Send(std::string_view bytes) {
  // A peer that is gone gives an error, not SIGPIPE.
  return send(Descriptor(handle_), bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::ptrdiff_t LoopbackSocket::Receive(char* buffer, std::size_t size) {
  return recv(Descriptor(handle_), buffer, size, 0);
}

bool LoopbackSocket::SendTo(int port, std::string_view bytes) {
  const sockaddr_in address = LoopbackAddress(port);
  return sendto(Descriptor(handle_), bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                sizeof address) == static_cast<ssize_t>(bytes.size());
}

void LoopbackSocket::CloseWithReset() {
  // Linger on with a zero timeout makes close drop unsent data and send a reset instead of the
  // orderly close.
  const linger abortive{1, 0};
  setsockopt(Descriptor(handle_), SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
  Close();
}

int LoopbackSocket::WaitReadable(std::initializer_list<const LoopbackSocket*> sockets,
                                 std::chrono::milliseconds timeout) {
  std::vector<pollfd> watched;
  for (const LoopbackSocket* socket : sockets) watched.push_back({Descriptor(socket->handle_), POLLIN, 0});
  // poll takes -1 as no limit, which matches a negative timeout; 250 ms passes as 250.
  const int count = timeout.count() < 0 ? -1 : static_cast<int>(timeout.count());
  // A timeout (0 ready) and an error (-1) both give -1.
  if (poll(watched.data(), watched.size(), count) <= 0) return -1;
  for (std::size_t i = 0; i < watched.size(); ++i) {
    // The first socket with any event is returned, and errors and hangup count as events, so a
    // closed peer reads as readable.
    if (watched[i].revents != 0) return static_cast<int>(i);
  }
  return -1;
}

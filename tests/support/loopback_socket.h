// A TCP or UDP socket on 127.0.0.1: what the hand-made test servers need of
// the system's sockets, which are BSD sockets on Debian and Winsock on
// Windows (loopback_socket_posix.cpp, loopback_socket_windows.cpp). Sockets
// are not inherited by child processes. The destructor closes the socket.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

class LoopbackSocket {
 public:
  enum class Kind { stream, datagram };

  // A socket bound to a free port of 127.0.0.1, not yet listening; not valid
  // when it could not be had.
  static LoopbackSocket Bound(Kind kind);

  LoopbackSocket() = default;
  LoopbackSocket(LoopbackSocket&& other) noexcept : handle_(other.handle_) { other.handle_ = kNoHandle; }
  LoopbackSocket& operator=(LoopbackSocket&& other) noexcept;
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;
  ~LoopbackSocket();

  bool Valid() const { return handle_ != kNoHandle; }
  // The port it is bound to; -1 when that cannot be read.
  int Port() const;
  bool Listen();
  // The next connection to a listening socket (waiting for one); not valid on failure.
  LoopbackSocket Accept();
  // Sends what it can of `bytes`: the count sent, 0 or less when the peer is gone.
  std::ptrdiff_t Send(std::string_view bytes);
  // Receives up to `size` bytes: the count, 0 at the peer's orderly close, less on failure.
  std::ptrdiff_t Receive(char* buffer, std::size_t size);
  // Sends `bytes` as one datagram to `port` of 127.0.0.1.
  bool SendTo(int port, std::string_view bytes);
  // Closes the connection with a TCP reset instead of the orderly close.
  void CloseWithReset();

  // Waits until one of `sockets` has something to read (for a listening
  // socket: a connection to accept), at most `timeout` (a negative one: no
  // limit). The index of that socket; -1 after the timeout or on failure.
  static int WaitReadable(std::initializer_list<const LoopbackSocket*> sockets, std::chrono::milliseconds timeout);

 private:
  static constexpr std::intptr_t kNoHandle = -1;
  explicit LoopbackSocket(std::intptr_t handle) : handle_(handle) {}
  void Close();

  std::intptr_t handle_ = kNoHandle;  // a file descriptor, or a Winsock SOCKET
};

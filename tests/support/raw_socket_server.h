// A TCP server on 127.0.0.1 that answers with scripted bytes: for the faults
// an HTTP server library will not produce (a reset in the middle of a body, a
// peer that never answers, hand-made framing and encodings).
//
// Each connection is served in turn on the server's one thread: the request is
// read up to its blank line (a request that does not start with a letter, such
// as a TLS handshake, only up to its first bytes), the reply sent (at once, or a few bytes at a time
// with a pause after each piece), and the connection then ended as `Ending`
// says. Every connection gets the same reply, or, given a script, the next
// reply of the script (the last one again once the script is used up). The destructor stops the thread, a paced reply
// included, and closes every socket.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/loopback_socket.h"

class RawSocketServer {
 public:
  enum class Ending {
    kClose,     // orderly close after the reply
    kReset,     // close with a TCP reset after the reply
    kHoldOpen,  // keep the connection open, silent, until the server ends
  };

  // A reply sent `bytes` at a time, with `interval` after each piece.
  struct Pacing {
    std::size_t bytes = 1;
    std::chrono::milliseconds interval{0};
  };

  struct Reply {
    std::string bytes;
    Ending ending;
  };

  RawSocketServer(std::string reply, Ending ending, std::optional<Pacing> pacing = std::nullopt);
  explicit RawSocketServer(std::vector<Reply> script, std::optional<Pacing> pacing = std::nullopt);
  ~RawSocketServer();
  RawSocketServer(const RawSocketServer&) = delete;
  RawSocketServer& operator=(const RawSocketServer&) = delete;

  // False when the listening socket could not be set up.
  bool IsListening() const { return listener_.Valid(); }
  int Port() const { return port_; }
  // "127.0.0.1:<port>"
  std::string HostPort() const;
  // "http://127.0.0.1:<port>" followed by `path`.
  std::string Url(std::string_view path) const;
  // How many connections were accepted so far.
  int ConnectionCount() const { return connectionCount_; }

 private:
  void Serve();
  // Reads until the end of the request's header block, the peer's close, or the
  // server's end; false on the server's end.
  bool ReadRequest(LoopbackSocket& connection);
  // Sends `reply`; false on the server's end.
  bool SendReply(LoopbackSocket& connection, const std::string& reply);
  // Waits `interval` or until the server ends; false on the server's end.
  bool Pause(std::chrono::milliseconds interval);

  std::vector<Reply> script_;
  std::optional<Pacing> pacing_;
  LoopbackSocket listener_;
  LoopbackSocket wake_;  // a datagram sent to it tells the thread to end
  int port_ = -1;
  std::atomic<int> connectionCount_{0};
  std::vector<LoopbackSocket> heldConnections_;  // owned by the server thread until it ends
  std::thread thread_;
};

// The bytes of a "200 OK" response that closes its connection: `headerLines`
// (each ending in CR LF) and a Content-Length of `contentLength`, or of the
// body's own length when none is given, then the body.
std::string RawHttpResponse(std::string_view headerLines, std::string_view body,
                            std::optional<std::size_t> contentLength = std::nullopt);

// The same with the status line's `status` ("503 Service Unavailable").
std::string RawHttpStatusResponse(std::string_view status, std::string_view headerLines, std::string_view body,
                                  std::optional<std::size_t> contentLength = std::nullopt);

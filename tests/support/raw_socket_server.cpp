/*
 * Serves scripted raw HTTP replies on loopback from one background thread. Each accepted
 * connection gets the next Reply of the script, with the last one repeating, sent once its request
 * headers arrive, optionally in paced pieces. The connection is then closed, reset or held open. A
 * datagram socket bound to its own port is the wake-up: a byte sent to it makes any wait return
 * index 0, which ends the thread.
 */
#include "tests/support/raw_socket_server.h"

#include <algorithm>
#include <cctype>

namespace {

// A negative timeout makes WaitReadable wait without limit.
constexpr std::chrono::milliseconds kNoLimit{-1};

}  // namespace

RawSocketServer::RawSocketServer(std::string reply, Ending ending, std::optional<Pacing> pacing)
    : RawSocketServer(std::vector<Reply>{{std::move(reply), ending}}, pacing) {}

RawSocketServer::RawSocketServer(std::vector<Reply> script, std::optional<Pacing> pacing)
    : script_(std::move(script)), pacing_(pacing) {
  LoopbackSocket listener = LoopbackSocket::Bound(LoopbackSocket::Kind::stream);
  wake_ = LoopbackSocket::Bound(LoopbackSocket::Kind::datagram);
  // On failure port_ stays -1 and no thread starts, so the destructor has nothing to join.
  if (!listener.Valid() || !wake_.Valid() || !listener.Listen()) return;
  port_ = listener.Port();
  if (port_ < 0) return;
  // listener_ is set before the thread starts, and the thread reads it.
  listener_ = std::move(listener);
  thread_ = std::thread([this] { Serve(); });
}

RawSocketServer::~RawSocketServer() {
  if (thread_.joinable()) {
    // The wake socket sends to its own port, so Serve's wait sees it readable at index 0.
    wake_.SendTo(wake_.Port(), "x");
    thread_.join();
  }
}

std::string RawSocketServer::HostPort() const { return "127.0.0.1:" + std::to_string(port_); }

std::string RawSocketServer::Url(std::string_view path) const { return "http://" + HostPort() + std::string(path); }

void RawSocketServer::Serve() {
  while (true) {
    const int ready = LoopbackSocket::WaitReadable({&wake_, &listener_}, kNoLimit);
    // A failed wait is retried.
    if (ready < 0) continue;
    // Index 0 is the wake socket, which means the server is being destroyed.
    if (ready == 0) return;
    LoopbackSocket connection = listener_.Accept();
    if (!connection.Valid()) continue;
    // The index is clamped to the last entry: with two replies, connections 0, 1, 2 and 3 get
    // replies 0, 1, 1 and 1. The script must not be empty.
    const Reply& reply = script_[std::min<std::size_t>(connectionCount_++, script_.size() - 1)];
    // A wake during the read or during a pause ends Serve; held connections are closed only when
    // the server object is destroyed.
    if (!ReadRequest(connection) || !SendReply(connection, reply.bytes)) return;
    switch (reply.ending) {
      // With kClose, the connection's destructor closes it at the end of the iteration.
      case Ending::kClose:
        break;
      case Ending::kReset:
        connection.CloseWithReset();
        break;
      case Ending::kHoldOpen:
        heldConnections_.push_back(std::move(connection));
        break;
    }
  }
}

bool RawSocketServer::SendReply(LoopbackSocket& connection, const std::string& reply) {
  // A paced reply goes in pieces of at least one byte; an unpaced one goes in a single send.
  const std::size_t piece = pacing_ ? std::max<std::size_t>(pacing_->bytes, 1) : reply.size();
  for (std::size_t sent = 0; sent < reply.size();) {
    // Each send ends at the next piece boundary, so a partial send does not shift the boundaries:
    // with pieces of 10 and 4 bytes sent, the next send covers bytes 4 to 10.
    const std::size_t end = std::min(reply.size(), (sent / piece + 1) * piece);
    const std::ptrdiff_t count = connection.Send(std::string_view(reply).substr(sent, end - sent));
    // A gone peer stops this reply, but the server keeps serving.
    if (count <= 0) return true;
    sent += static_cast<std::size_t>(count);
    // The pause happens only on a piece boundary, and a wake during it ends the server.
    if (pacing_ && sent % piece == 0 && !Pause(pacing_->interval)) return false;
  }
  return true;
}

bool RawSocketServer::Pause(std::chrono::milliseconds interval) {
  // True when the interval ran out with no wake, that is, when the wait gave -1.
  return LoopbackSocket::WaitReadable({&wake_}, interval) != 0;
}

bool RawSocketServer::ReadRequest(LoopbackSocket& connection) {
  std::string request;
  while (request.find("\r\n\r\n") == std::string::npos) {
    const int ready = LoopbackSocket::WaitReadable({&wake_, &connection}, kNoLimit);
    if (ready < 0) continue;
    if (ready == 0) return false;
    char buffer[4096];
    const std::ptrdiff_t count = connection.Receive(buffer, sizeof buffer);
    // A closed or failing connection still goes on to the reply attempt.
    if (count <= 0) return true;
    request.append(buffer, static_cast<std::size_t>(count));
    const auto first = static_cast<unsigned char>(request.front());
    // Data that does not start with a letter is no HTTP request line, so the server stops waiting
    // for headers and replies at once.
    if (!std::isalpha(first)) return true;
  }
  return true;
}

std::string RawHttpResponse(std::string_view headerLines, std::string_view body,
                            std::optional<std::size_t> contentLength) {
  return RawHttpStatusResponse("200 OK", headerLines, body, contentLength);
}

std::string RawHttpStatusResponse(std::string_view status, std::string_view headerLines, std::string_view body,
                                  std::optional<std::size_t> contentLength) {
  // Content-Length defaults to the body size; a given value lets a test send a length that differs
  // from the body.
  return "HTTP/1.1 " + std::string(status) + "\r\n" + std::string(headerLines) +
         "Content-Length: " + std::to_string(contentLength.value_or(body.size())) + "\r\nConnection: close\r\n\r\n" +
         std::string(body);
}

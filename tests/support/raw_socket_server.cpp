#include "tests/support/raw_socket_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

RawSocketServer::RawSocketServer(std::string reply, Ending ending, std::optional<Pacing> pacing)
    : RawSocketServer(std::vector<Reply>{{std::move(reply), ending}}, pacing) {}

RawSocketServer::RawSocketServer(std::vector<Reply> script, std::optional<Pacing> pacing)
    : script_(std::move(script)), pacing_(pacing) {
  wakeFd_ = eventfd(0, EFD_CLOEXEC);
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || wakeFd_ < 0) {
    if (fd >= 0) close(fd);
    return;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    return;
  }
  listenFd_ = fd;
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

RawSocketServer::~RawSocketServer() {
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wakeFd_, &one, sizeof one);
    thread_.join();
  }
  for (const int connection : heldConnections_) close(connection);
  if (listenFd_ >= 0) close(listenFd_);
  if (wakeFd_ >= 0) close(wakeFd_);
}

std::string RawSocketServer::HostPort() const { return "127.0.0.1:" + std::to_string(port_); }

std::string RawSocketServer::Url(std::string_view path) const { return "http://" + HostPort() + std::string(path); }

void RawSocketServer::Serve() {
  while (true) {
    pollfd watched[] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (poll(watched, 2, -1) < 0) continue;
    if (watched[1].revents != 0) return;
    const int connection = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    const Reply& reply = script_[std::min<std::size_t>(connectionCount_++, script_.size() - 1)];
    if (!ReadRequest(connection) || !SendReply(connection, reply.bytes)) {
      close(connection);
      return;
    }
    switch (reply.ending) {
      case Ending::kClose:
        close(connection);
        break;
      case Ending::kReset: {
        const linger abortive{1, 0};
        setsockopt(connection, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        close(connection);
        break;
      }
      case Ending::kHoldOpen:
        heldConnections_.push_back(connection);
        break;
    }
  }
}

bool RawSocketServer::SendReply(int connection, const std::string& reply) {
  const std::size_t piece = pacing_ ? std::max<std::size_t>(pacing_->bytes, 1) : reply.size();
  for (std::size_t sent = 0; sent < reply.size();) {
    const std::size_t end = std::min(reply.size(), (sent / piece + 1) * piece);
    const ssize_t count = send(connection, reply.data() + sent, end - sent, MSG_NOSIGNAL);
    if (count <= 0) return true;
    sent += static_cast<std::size_t>(count);
    if (pacing_ && sent % piece == 0 && !Pause(pacing_->interval)) return false;
  }
  return true;
}

bool RawSocketServer::Pause(std::chrono::milliseconds interval) {
  pollfd watched[] = {{wakeFd_, POLLIN, 0}};
  return poll(watched, 1, static_cast<int>(interval.count())) != 1;
}

bool RawSocketServer::ReadRequest(int connection) {
  std::string request;
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd watched[] = {{connection, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (poll(watched, 2, -1) < 0) continue;
    if (watched[1].revents != 0) return false;
    char buffer[4096];
    const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
    if (count <= 0) return true;
    request.append(buffer, static_cast<std::size_t>(count));
    const auto first = static_cast<unsigned char>(request.front());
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
  return "HTTP/1.1 " + std::string(status) + "\r\n" + std::string(headerLines) +
         "Content-Length: " + std::to_string(contentLength.value_or(body.size())) + "\r\nConnection: close\r\n\r\n" +
         std::string(body);
}

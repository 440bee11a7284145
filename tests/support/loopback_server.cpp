/*
 * Runs an httplib server on a free loopback port in a background thread and counts requests in a
 * pre-routing hook. Stop flags the stop under the mutex and wakes SleepFor waiters before it stops
 * the server and joins the thread.
 */
#include "tests/support/loopback_server.h"

LoopbackServer::LoopbackServer() {
  server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
    ++requestCount_;
    // Unhandled lets routing go on to the registered routes.
    return httplib::Server::HandlerResponse::Unhandled;
  });
}

LoopbackServer::~LoopbackServer() { Stop(); }

bool LoopbackServer::Start() {
  // Binding happens before the thread starts, so the port is known as soon as Start returns.
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // A stop() issued before the accept loop runs would be lost, so wait for it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_.is_running()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void LoopbackServer::Stop() {
  {
    const std::lock_guard lock(mutex_);
    // The flag is set under the mutex, so a SleepFor between its check and its wait cannot miss
    // the notify.
    stopRequested_ = true;
  }
  stopping_.notify_all();
  if (thread_.joinable()) {
    // This runs only while the thread is joinable, so a second Stop does nothing more.
    server_.stop();
    thread_.join();
  }
}

std::string LoopbackServer::HostPort() const { return "127.0.0.1:" + std::to_string(port_); }

std::string LoopbackServer::Url(std::string_view path) const { return "http://" + HostPort() + std::string(path); }

bool LoopbackServer::SleepFor(std::chrono::milliseconds duration) {
  std::unique_lock lock(mutex_);
  // wait_for returns the predicate, which is true once Stop has run, so this gives false when cut
  // short.
  return !stopping_.wait_for(lock, duration, [this] { return stopRequested_; });
}

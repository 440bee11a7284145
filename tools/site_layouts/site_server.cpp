/*
 * Runs an httplib server on a loopback port the system picks, on a thread of its own; Start binds
 * and waits until the accept loop runs, and Stop ends that loop and joins.
 */
#include "tools/site_layouts/site_server.h"

#include <httplib.h>

#include <chrono>

SiteServer::SiteServer() : server_(std::make_unique<httplib::Server>()) {}

SiteServer::~SiteServer() { Stop(); }

bool SiteServer::Start() {
  if (thread_.joinable()) return false;
  const int port = server_->bind_to_any_port("127.0.0.1");
  if (port <= 0) return false;
  base_ = "http://127.0.0.1:" + std::to_string(port);
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop issued before the accept loop runs would be lost.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void SiteServer::Stop() {
  // A thread that was never started or was already joined makes this return, so a second Stop or
  // the destructor after Stop does nothing.
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

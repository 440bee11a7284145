// An HTTP server on 127.0.0.1 for tests, serving in its own thread.
//
// Register routes on Routes() first, then Start(): the server binds a free
// port and Start() returns once it accepts connections. Stop() (or the
// destructor) ends it and waits for its thread.
//
// Handlers that stall or trickle must wait with SleepFor(), which Stop() cuts
// short; a handler sleeping any other way would hold up Stop(). Serve slow
// routes as application/octet-stream: text responses are compressed and
// buffered whole when the client accepts gzip, which hides their pacing.
//
// The fixture owns the server's pre-routing handler (it counts requests).
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Where routes are registered, before Start().
  httplib::Server& Routes() { return server_; }

  // False when no port could be bound or the server did not come up.
  bool Start();
  // Idempotent. Wakes every handler waiting in SleepFor().
  void Stop();

  int Port() const { return port_; }
  // "127.0.0.1:<port>"
  std::string HostPort() const;
  // "http://127.0.0.1:<port>" followed by `path`.
  std::string Url(std::string_view path) const;
  // How many requests reached the server so far.
  int RequestCount() const { return requestCount_; }

  // Waits `duration` or until Stop(); true when the whole time passed.
  bool SleepFor(std::chrono::milliseconds duration);

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  std::atomic<int> requestCount_{0};
  std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopRequested_ = false;
};

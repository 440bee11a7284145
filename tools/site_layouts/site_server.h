// The HTTP server behind each made-up site: it serves on a free port of
// 127.0.0.1 in a thread of its own, with the routes its site registers.
#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

class SiteServer {
 public:
  SiteServer();
  ~SiteServer();  // stops serving
  SiteServer(const SiteServer&) = delete;
  SiteServer& operator=(const SiteServer&) = delete;

  // Where the site registers its routes, before Start().
  httplib::Server& Routes() { return *server_; }
  // Starts serving at a free port, once it accepts connections; false when
  // already serving or no port could be bound.
  bool Start();
  // Idempotent.
  void Stop();
  // "http://127.0.0.1:<port>" once started.
  const std::string& Base() const { return base_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::string base_;
};

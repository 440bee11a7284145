// gleaner-sample-site [port]: serves the sample news site on 127.0.0.1 (a free
// port when none is given), prints the listing address to type into the
// window, and runs until it is asked to stop: SIGINT or SIGTERM on Debian,
// Ctrl+C or Ctrl+Break on Windows.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "tools/sample_site/sample_site.h"
#include "tools/sample_site/stop_request.h"

int main(int argc, char** argv) {
  int port = 0;
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [port]\n", argv[0]);
    return 2;
  }
  if (argc == 2) {
    const std::string_view text = argv[1];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
      std::fprintf(stderr, "%s: not a port number: %s\n", argv[0], argv[1]);
      return 2;
    }
  }

  StopRequest stopRequest;  // before the site's threads start

  SampleSite site;
  if (!site.Start(port)) {
    std::fprintf(stderr, "%s: cannot listen on 127.0.0.1:%d: %s\n", argv[0], port, std::strerror(errno));
    return 1;
  }
  std::printf("%s\n", site.ListingTemplate().c_str());
  std::fflush(stdout);

  stopRequest.Wait();
  site.Stop();
  return 0;
}

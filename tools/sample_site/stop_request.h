// How the sample site is asked to stop: SIGINT or SIGTERM on Debian
// (stop_request_posix.cpp); Ctrl+C, Ctrl+Break or closing the console on
// Windows (stop_request_windows.cpp).
#pragma once

// Made before any thread starts, so that on Debian every thread inherits the
// blocked signals and the wait below is the one place they arrive.
class StopRequest {
 public:
  StopRequest();
  StopRequest(const StopRequest&) = delete;
  StopRequest& operator=(const StopRequest&) = delete;
  // Returns once a stop is asked for.
  void Wait();
};

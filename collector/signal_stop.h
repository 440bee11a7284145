// How a signal stops the collector: the first SIGINT or SIGTERM sets the stop
// flag and aborts the fetch under way, so the work ends at its next
// checkpoint; a second one ends the program at once, with no article file
// half written and no temporary file left behind.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>

#include "collector/stop_signals.h"
#include "network/page_fetcher.h"

struct Stopping {
  std::atomic<bool> flag{false};
  FetchAbort fetchAbort;
};

// Watches the signals until the result is destroyed. `notify` shows the first
// signal's notice (UTF-8); null prints it as an error message.
std::unique_ptr<StopSignals> WatchSignals(Stopping& stopping,
                                          std::function<void(std::string_view notice)> notify = nullptr);

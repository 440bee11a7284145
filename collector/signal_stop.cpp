#include "collector/signal_stop.h"

#include <cstdio>
#include <utility>

#include "collector/error_message.h"
#include "collector/exit_status.h"
#include "collector/process_setup.h"
#include "run/wordings.h"
#include "store/atomic_file.h"

std::unique_ptr<StopSignals> WatchSignals(Stopping& stopping, std::function<void(std::string_view notice)> notify) {
  return std::make_unique<StopSignals>(
      [&stopping, notify = std::move(notify)] {
        stopping.flag.store(true);
        stopping.fetchAbort.Abort();
        const std::string_view notice = WordingUtf8(Wording::collectorStopping);
        if (notify) {
          notify(notice);
        } else {
          PrintError(notice);
        }
      },
      [] {
        // Once held, no article file is half written and no temporary file
        // exists; it is never given back, so none is started before the end.
        HoldAtomicWrites().release();
        std::fflush(stdout);
        PrintError(WordingUtf8(Wording::collectorEndingAtOnce));
        EndProcessAtOnce(static_cast<int>(ExitStatus::stoppedBySignal));
      });
}

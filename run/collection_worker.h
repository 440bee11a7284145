// The worker thread of the collection runs: at most one at a time, each run
// with a fresh stop flag and a fresh abort for its page fetches. Used on the
// window thread only.
#pragma once

#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

#include "network/page_fetcher.h"

class CollectionWorker {
 public:
  // What the thread executes; it returns at its next checkpoint once the flag
  // is set. Its page fetches go through `fetchAbort`, so a stop cuts short the
  // fetch under way instead of waiting for it.
  using Run = std::function<void(const std::atomic<bool>& stopFlag, const FetchAbort& fetchAbort)>;

  CollectionWorker() = default;
  // Stops a run still going and waits for it (processing events meanwhile).
  ~CollectionWorker();
  CollectionWorker(const CollectionWorker&) = delete;
  CollectionWorker& operator=(const CollectionWorker&) = delete;

  // Waits for the thread of an earlier run first, then starts `run` on a new
  // thread with a new, cleared stop flag and a new fetch abort.
  void Start(Run run);
  // Sets the current run's stop flag, then aborts its fetch under way (which
  // gives ""); returns at once. Nothing when no run.
  void RequestStop();
  // True while the thread of the last run has not ended.
  bool IsRunning() const;
  // Returns when the thread of the last run has ended (at once when there is
  // none). Meanwhile the calling thread keeps processing its events, so the
  // window requests the run makes are served.
  void WaitUntilEnded();

 private:
  std::unique_ptr<QThread> thread_;
  struct StopRequest {
    std::atomic<bool> flag{false};
    FetchAbort fetchAbort;
  };
  // Shared with the thread's function, so it outlives whichever ends last.
  std::shared_ptr<StopRequest> stop_;
};

// The worker thread of the collection runs: at most one at a time, each run
// with a fresh stop flag. Used on the window thread only.
#pragma once

#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

class CollectionWorker {
 public:
  // What the thread executes; it returns at its next checkpoint once the flag is set.
  using Run = std::function<void(const std::atomic<bool>& stopFlag)>;

  CollectionWorker() = default;
  // Stops a run still going and waits for it (processing events meanwhile).
  ~CollectionWorker();
  CollectionWorker(const CollectionWorker&) = delete;
  CollectionWorker& operator=(const CollectionWorker&) = delete;

  // Waits for the thread of an earlier run first, then starts `run` on a new
  // thread with a new, cleared stop flag.
  void Start(Run run);
  // Sets the current run's stop flag; returns at once. Nothing when no run.
  void RequestStop();
  // True while the thread of the last run has not ended.
  bool IsRunning() const;
  // Returns when the thread of the last run has ended (at once when there is
  // none). Meanwhile the calling thread keeps processing its events, so the
  // window requests the run makes are served.
  void WaitUntilEnded();

 private:
  std::unique_ptr<QThread> thread_;
  // Shared with the thread's function, so the flag outlives whichever ends last.
  std::shared_ptr<std::atomic<bool>> stopFlag_;
};

#include "run/collection_worker.h"

#include <utility>

#include "run/off_thread_with_events.h"

CollectionWorker::~CollectionWorker() {
  RequestStop();
  WaitUntilEnded();
}

void CollectionWorker::Start(Run run) {
  WaitUntilEnded();
  stop_ = std::make_shared<StopRequest>();
  thread_.reset(QThread::create([stop = stop_, run = std::move(run)] { run(stop->flag, stop->fetchAbort); }));
  thread_->start();
}

void CollectionWorker::RequestStop() {
  if (!stop_) return;
  // The flag first: a fetch that returns "" because of the abort finds the run stopping.
  stop_->flag.store(true);
  stop_->fetchAbort.Abort();
}

bool CollectionWorker::IsRunning() const { return thread_ && thread_->isRunning(); }

void CollectionWorker::WaitUntilEnded() {
  if (thread_) WaitForThreadWithEvents(*thread_);
}

#include "ui/collection_worker.h"

#include <QCoreApplication>
#include <QObject>
#include <utility>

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
  if (!thread_) return;
  // The thread's finished signal, queued to this thread, ends the loop. It is a
  // processEvents loop rather than QEventLoop::exec because exec returns at once
  // once the application is quitting, and this wait must not end before the thread.
  bool ended = false;
  QObject receiver;
  QObject::connect(thread_.get(), &QThread::finished, &receiver, [&ended] { ended = true; });
  // Checked after connecting: a thread still running now will signal.
  if (!thread_->isRunning()) ended = true;
  while (!ended) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  thread_->wait();  // the thread has left its function; this only joins it
}

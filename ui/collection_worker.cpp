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
  stopFlag_ = std::make_shared<std::atomic<bool>>(false);
  thread_.reset(QThread::create([flag = stopFlag_, run = std::move(run)] { run(*flag); }));
  thread_->start();
}

void CollectionWorker::RequestStop() {
  if (stopFlag_) stopFlag_->store(true);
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

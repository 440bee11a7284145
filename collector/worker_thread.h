// The collector's two threads: the work (a run, the step tests, 自动识别) on
// a worker, while the main thread serves the event loop: it prints what the
// worker posts, watches the signals and keeps the progress line going.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <memory>
#include <utility>

// Runs `work` on a new thread while this thread serves the event loop; returns
// when it has ended and every report it posted here has been handled.
template <typename Work>
void RunOnWorker(Work work) {
  std::unique_ptr<QThread> worker(QThread::create(std::move(work)));
  QObject::connect(worker.get(), &QThread::finished, QCoreApplication::instance(), &QCoreApplication::quit);
  worker->start();
  QCoreApplication::exec();
  worker->wait();
}

// Runs `action` on the main thread, after what was posted before it.
template <typename Action>
void PostToMain(Action action) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(action), Qt::QueuedConnection);
}

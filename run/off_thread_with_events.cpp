#include "run/off_thread_with_events.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <memory>

void RunOffThreadWithEvents(const std::function<void()>& work) {
  const QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || QThread::currentThread() != application->thread()) {
    work();
    return;
  }
  const std::unique_ptr<QThread> thread(QThread::create(work));
  thread->start();
  WaitForThreadWithEvents(*thread);
}

void WaitForThreadWithEvents(QThread& thread) {
  // The thread's finished signal, queued to this thread, ends the loop. It is a
  // processEvents loop rather than QEventLoop::exec because exec returns at once
  // once the application is quitting, and this wait must not end before the thread.
  // As QEventLoop::exit does, the handler interrupts the event dispatcher: a
  // processEvents call that delivers the signal among the events posted before
  // it would otherwise go on to wait for more, and on Windows nothing more may come.
  bool ended = false;
  QObject receiver;
  QObject::connect(&thread, &QThread::finished, &receiver, [&ended] {
    ended = true;
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->interrupt();
  });
  // Checked after connecting: a thread still running now will signal.
  if (!thread.isRunning()) ended = true;
  while (!ended) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  thread.wait();  // the thread has left its function; this only joins it
}

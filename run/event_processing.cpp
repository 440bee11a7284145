/*
 * Connects the core's event hook to Qt's event processing.
 */
#include "run/event_processing.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include "pipeline/event_hook.h"

namespace {

void ProcessQtEvents() {
  // Skips processing when no application object exists or the current thread has no event
  // dispatcher.
  if (QCoreApplication::instance() != nullptr && QAbstractEventDispatcher::instance(QThread::currentThread())) {
    QCoreApplication::processEvents();
  }
}

}  // namespace

void InstallQtEventProcessing() { InstallProcessEventsHook(&ProcessQtEvents); }

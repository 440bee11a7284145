// The program: one window, its event loop, exit code 0.
#include <curl/curl.h>

#include <QApplication>

#include "run/collection_run.h"
#include "run/event_processing.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  {
    QApplication application(argc, argv);
    InstallQtEventProcessing();
    StepResults results;
    // Lives on this stack until the event loop has ended: closing only hides
    // it, so no handler still on the stack can find it destroyed.
    MainWindow window(results);
    window.show();
    QApplication::exec();
  }
  curl_global_cleanup();
  return 0;
}

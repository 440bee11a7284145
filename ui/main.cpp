// The program: one window, its event loop, exit code 0. `gleaner FILE` starts
// with the rules file FILE open.
#include <curl/curl.h>

#include <QApplication>
#include <QCommandLineParser>

#include "run/collection_run.h"
#include "run/event_processing.h"
#include "ui/main_window.h"
#include "ui/recent_files.h"

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  {
    QApplication application(argc, argv);
    InstallQtEventProcessing();
    QCommandLineParser arguments;
    arguments.addHelpOption();
    arguments.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("a rules file to open at start"),
                                    QStringLiteral("[FILE]"));
    arguments.process(application);
    if (arguments.positionalArguments().size() > 1) arguments.showHelp(2);
    const QString rulesFile = arguments.positionalArguments().value(0);
    StepResults results;
    // Lives on this stack until the event loop has ended: closing only hides
    // it, so no handler still on the stack can find it destroyed.
    MainWindow window(results);
    window.show();
    if (!rulesFile.isEmpty()) window.OpenRulesFile(QStringToPath(rulesFile));
    QApplication::exec();
  }
  curl_global_cleanup();
  return 0;
}

// The program: one window, its event loop, exit code 0. `gleaner FILE` starts
// with the rules file FILE open; a usage error ends it with exit code 2. Qt's
// own texts (dialogs, context menus, usage errors) are in Chinese.
// --help and --version are answered before the window's application exists,
// so they work without a display.
#include <curl/curl.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "run/collection_run.h"
#include "run/event_processing.h"
#include "run/wording_text.h"
#include "run/wordings.h"
#include "ui/main_window.h"
#include "ui/qt_translations.h"
#include "ui/recent_files.h"

namespace {

constexpr int kUsageError = 2;

// gleaner [--help] [--version] [FILE]. The help and version options are its
// own: Qt's help option also lists --help-all, which only
// QCommandLineParser::process answers, and process refuses Qt's own options
// (-platform, -style, ...) before the window's application has taken them.
struct CommandLine {
  QCommandLineParser parser;
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, WordingText(Wording::programHelpOption)};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             WordingText(Wording::programVersionOption)};

  CommandLine() {
    parser.addOptions({help, version});
    parser.setApplicationDescription(WordingText(Wording::programDescription));
    parser.addPositionalArgument(QStringLiteral("FILE"), WordingText(Wording::programFileArgument),
                                 QStringLiteral("[FILE]"));
  }
};

// Prints the help or the version and ends the program when either is asked
// for. Usage errors are left to RulesFileToOpen: Qt's own options (-platform,
// -style, ...) are known only once the window's application has taken them.
void AnswerHelpOrVersion(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  CommandLine commandLine;
  commandLine.parser.parse(QCoreApplication::arguments());
  if (commandLine.parser.isSet(commandLine.help)) commandLine.parser.showHelp(EXIT_SUCCESS);
  if (commandLine.parser.isSet(commandLine.version)) commandLine.parser.showVersion();
}

// The rules file to open at start (empty: none); ends the program on a usage error.
QString RulesFileToOpen() {
  CommandLine commandLine;
  if (!commandLine.parser.parse(QCoreApplication::arguments())) {
    std::fprintf(stderr, "gleaner: %s\n", commandLine.parser.errorText().toUtf8().constData());
    std::exit(kUsageError);
  }
  if (commandLine.parser.positionalArguments().size() > 1) commandLine.parser.showHelp(kUsageError);
  return commandLine.parser.positionalArguments().value(0);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setApplicationVersion(QStringLiteral(GLEANER_VERSION));
  AnswerHelpOrVersion(argc, argv);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  {
    QApplication application(argc, argv);
    InstallQtChineseTranslations(application);
    InstallQtEventProcessing();
    const QString rulesFile = RulesFileToOpen();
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

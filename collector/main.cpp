// gleaner-collect: the window's collection run, its six step tests, or
// 自动识别, without a window: for a terminal, ssh, cron or a container. The
// arguments are parsed once into the arguments of the command they name
// (collector/arguments.h);
// the work runs on a worker thread while the main thread prints, watches the
// signals and keeps the progress line going (collector/worker_thread.h).
// Standard output carries what a command produces (the run's log and summary,
// the step tests' output, the suggested rules); messages and warnings go to
// standard error.
#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "collector/arguments.h"
#include "collector/collect_command.h"
#include "collector/error_message.h"
#include "collector/exit_status.h"
#include "collector/run_report.h"
#include "collector/store_commands.h"
#include "collector/suggest_command.h"
#include "collector/test_command.h"
#include "rules/rules_file.h"
#include "run/event_processing.h"
#include "run/memory_window.h"

namespace {

// A standard stream the caller closed (`>&-`) is opened on /dev/null first:
// otherwise the next file the program opens (an article file, a socket) would
// take its number and receive what was meant for the terminal.
void KeepStandardStreamsOpen() {
  for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
    if (fcntl(stream, F_GETFD) == -1 && errno == EBADF) open("/dev/null", O_RDWR);
  }
}

// The window of a command that reads a rules file: every setting from the
// file, then the settings given as options; the opened file, then its unknown
// keys and its missing ones as the window's log names them: messages, not the
// run's log, so on standard error, and the warnings even when quiet. Nothing
// when the file cannot be read.
std::optional<MemoryWindow> RulesWindow(const RulesFileArguments& arguments) {
  const std::filesystem::path rulesFile = QFile::encodeName(arguments.rulesPath).toStdString();
  const RulesReading reading = ReadRulesFile(rulesFile);
  if (!reading) {
    PrintError(reading.Problem());
    return std::nullopt;
  }
  std::optional<MemoryWindow> window(std::in_place);
  ApplyRules(*window, *reading);
  for (const auto& [setting, value] : arguments.settings) window->SetKeptSetting(setting, value);
  const std::string opened =
      LogTextForTerminal(arguments.quiet ? RulesWarningsLog(*reading) : RulesOpenedLog(rulesFile, *reading));
  std::fwrite(opened.data(), 1, opened.size(), stderr);
  return window;
}

template <typename... Commands>
struct EachCommand : Commands... {
  using Commands::operator()...;
};

ExitStatus Main(const QCoreApplication& application) {
  const std::optional<Arguments> arguments = ParseArguments(application);
  if (!arguments) return ExitStatus::usageError;
  return std::visit(EachCommand{
                        [](const CollectArguments& collect) {
                          std::optional<MemoryWindow> window = RulesWindow(collect.rules);
                          return window ? Collect(collect, *window) : ExitStatus::rulesUnreadable;
                        },
                        [](const TestArguments& test) {
                          std::optional<MemoryWindow> window = RulesWindow(test.rules);
                          return window ? TestSteps(test, *window) : ExitStatus::rulesUnreadable;
                        },
                        [](const SuggestArguments& suggest) { return Suggest(suggest); },
                        [](const HistoryArguments& history) { return PrintHistory(history); },
                        [](const ExportArguments& exportArticles) { return ExportArticles(exportArticles); },
                    },
                    *arguments);
}

}  // namespace

int main(int argc, char** argv) {
  KeepStandardStreamsOpen();
  // A reader of standard output that leaves (`| head`) must not end the run:
  // writes to it then fail with EPIPE instead, and the report carries on
  // without it.
  std::signal(SIGPIPE, SIG_IGN);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  ExitStatus status = ExitStatus::allSaved;
  {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gleaner-collect"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GLEANER_VERSION));
    InstallQtEventProcessing();
    status = Main(application);
  }
  curl_global_cleanup();
  return static_cast<int>(status);
}

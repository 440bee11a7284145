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

#include <QCoreApplication>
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
#include "collector/process_setup.h"
#include "collector/run_report.h"
#include "collector/store_commands.h"
#include "collector/suggest_command.h"
#include "collector/test_command.h"
#include "qt_utf8/qt_path.h"
#include "rules/rules_file.h"
#include "run/event_processing.h"
#include "run/memory_window.h"

namespace {

// The window of a command that reads a rules file: every setting from the
// file, then the settings given as options; the opened file, then its unknown
// keys and its missing ones as the window's log names them: messages, not the
// run's log, so on standard error, and the warnings even when quiet. Nothing
// when the file cannot be read.
std::optional<MemoryWindow> RulesWindow(const RulesFileArguments& arguments) {
  const std::filesystem::path rulesFile = PathFromQString(arguments.rulesPath);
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
  PrepareProcess();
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

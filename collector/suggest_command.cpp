/*
 * Runs the site-rule suggestion without a window. The step-1 arguments go into a MemoryWindow's
 * boxes as GBK, and SuggestSiteRules runs on a worker thread with the stop flag's fetch abort;
 * each of its log lines is posted back to the main thread for standard error. The result is
 * applied to the same window, read back as Rules, and written as JSON to standard output or to a
 * file. The exit status tells whether every part was decided and sure.
 */
#include "collector/suggest_command.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "collector/error_message.h"
#include "collector/run_report.h"
#include "collector/signal_stop.h"
#include "collector/worker_thread.h"
#include "qt_utf8/qt_path.h"
#include "rules/rules_file.h"
#include "run/memory_window.h"
#include "run/suggested_rules.h"
#include "run/system_reason.h"
#include "run/wordings.h"
#include "text/gbk_codec.h"
#include "text/utf8_path.h"

namespace {

using enum ControlId;

void PrintToStderr(const std::string& gbkLog) {
  const std::string text = LogTextForTerminal(gbkLog);
  std::fwrite(text.data(), 1, text.size(), stderr);
}

// The setting keys of `settings`, as a list for the user.
std::string KeyList(const std::vector<Setting>& settings) {
  std::string keys;
  for (const Setting setting : settings) {
    // The separator goes before every key except the first.
    if (!keys.empty()) keys += WordingUtf8(Wording::listSeparator);
    keys += SettingFieldOf(setting).field;
  }
  return keys;
}

}  // namespace

ExitStatus Suggest(const SuggestArguments& arguments) {
  MemoryWindow window;  // every box at its default
  const auto setStep1 = [&window](Setting setting, const QString& value) {
    // An empty argument leaves the box at its default.
    if (!value.isEmpty()) window.Text(SettingFieldOf(setting).control) = Utf8ToGbk(value.toStdString());
  };
  setStep1(Setting::urlTemplate, arguments.urlTemplate);
  setStep1(Setting::startPage, arguments.startPage);
  setStep1(Setting::pageStep, arguments.pageStep);
  setStep1(Setting::targetPage, arguments.targetPage);

  Stopping stopping;
  const std::unique_ptr<StopSignals> stopSignals = WatchSignals(stopping);
  SuggestedRules suggested;
  // The three box values are captured by copy when the lambda is made, so the worker reads its own
  // strings, not the window.
  RunOnWorker([&, urlTemplate = window.Text(编辑框_翻页地址), startPage = window.Text(编辑框_起始页号),
               pageStep = window.Text(编辑框_递增数值)] {
    suggested = SuggestSiteRules(urlTemplate, startPage, pageStep, &stopping.fetchAbort,
                                 [quiet = arguments.quiet](std::string_view line) {
                                   // Quiet drops these lines. Each line is copied into the posted
                                   // call, since the view is not kept past this call.
                                   if (!quiet) PostToMain([line = std::string(line)] { PrintToStderr(line); });
                                 });
  });
  // A received stop signal ends the command with stoppedBySignal before any report is printed or
  // any rules are written.
  if (stopSignals->Received()) return ExitStatus::stoppedBySignal;

  const std::vector<Setting>& undecided = suggested.undecided;
  const std::vector<Setting>& uncertain = suggested.uncertain;
  const bool allSure = undecided.empty() && uncertain.empty();
  // The report names each part not decided or not sure and why, so --quiet keeps it then.
  if (!arguments.quiet || !allSure) PrintToStderr(suggested.report);
  if (!undecided.empty()) PrintError(WordingFilled(Wording::collectorUndecidedEmptyKeys, {KeyList(undecided)}));
  if (!uncertain.empty()) PrintError(WordingFilled(Wording::collectorUncertainKeys, {KeyList(uncertain)}));
  // The suggestions are applied to the window that still holds the step-1 values, so CollectRules
  // reads both.
  ApplySuggestedRules(window, suggested.rules);
  const Rules rules = CollectRules(window);
  if (arguments.rulesToWrite.isEmpty()) {
    const std::string json = RulesJson(rules);
    std::fwrite(json.data(), 1, json.size(), stdout);
  } else {
    const std::filesystem::path file = PathFromQString(arguments.rulesToWrite);
    // A failed write is reported with the system's reason and gives rulesFileNotWritten, and
    // nothing goes to standard output.
    if (const Result<void, std::error_code> written = WriteRulesFile(file, rules); !written) {
      PrintError(WordingFilled(Wording::collectorRulesNotWritten, {Utf8OfPath(file), SystemReason(written.Problem())}));
      return ExitStatus::rulesFileNotWritten;
    }
    if (!arguments.quiet)
      std::fputs((WordingFilled(Wording::collectorRulesWritten, {Utf8OfPath(file)}) + "\n").c_str(), stderr);
  }
  // The status depends only on allSure, in quiet mode and out of it.
  return allSure ? ExitStatus::allPartsDecided : ExitStatus::somePartUndecided;
}

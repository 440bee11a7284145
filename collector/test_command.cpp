/*
 * Runs the step tests on a worker thread while the main thread prints what each step posts, then
 * reports the outcome as an exit status and one last line. The worker stops after the first step
 * that fails, or before the next step once a signal sets the stopping flag. The failed step and
 * its reason are read only after RunOnWorker returns, when the worker has ended.
 */
#include "collector/test_command.h"

#include <array>
#include <cstdio>
#include <string>

#include "collector/run_report.h"
#include "collector/signal_stop.h"
#include "collector/terminal_text.h"
#include "collector/worker_thread.h"
#include "run/step_tests.h"
#include "run/wordings.h"

namespace {

// The step's number as the window's headings write it.
std::string_view CircledNumber(int step) {
  static constexpr std::array<std::string_view, 6> kCircled = {"①", "②", "③", "④", "⑤", "⑥"};
  // at() throws for a step outside 1 to 6; the loop only records steps 1 to 6.
  return kCircled.at(static_cast<std::size_t>(step - 1));
}

void PrintLine(const std::string& text) { std::fputs((text + "\n").c_str(), stdout); }

}  // namespace

ExitStatus TestSteps(const TestArguments& arguments, MemoryWindow& window) {
  Stopping stopping;
  const std::unique_ptr<StopSignals> stopSignals = WatchSignals(stopping);
  int failedStep = 0;
  std::string why;  // of the failed step
  StepResults results;
  RunOnWorker([&] {
    const StepTestContext context{window, results, &stopping.fetchAbort};
    for (int step = 1; step <= 6 && !stopping.flag.load(); ++step) {
      const StepTestResult result = RunStepTest(step, context);
      if (!result.passed) {
        failedStep = step;
        why = result.why;
      }
      // A trailing line feed is added so the next step's text starts on its own line; with quiet
      // the text is dropped but stdout is still flushed.
      std::string output = LogTextForTerminal(result.shown);
      if (!output.ends_with('\n')) output += '\n';
      PostToMain([output = std::move(output), quiet = arguments.rules.quiet] {
        if (!quiet) std::fwrite(output.data(), 1, output.size(), stdout);
        std::fflush(stdout);
      });
      if (!result.passed) break;
    }
  });
  // A received signal is checked first, so it decides the status even when a step also failed.
  if (stopSignals->Received()) {
    PrintLine(std::string(WordingUtf8(Wording::collectorTestsStopped)));
    return ExitStatus::stoppedBySignal;
  }
  if (failedStep != 0) {
    // The reason goes through EscapeControls so its control bytes never reach the terminal as
    // commands.
    PrintLine(WordingFilled(Wording::collectorTestFailed, {CircledNumber(failedStep), EscapeControls(why)}));
    return ExitStatus::aStepFailed;
  }
  PrintLine(std::string(WordingUtf8(Wording::collectorTestsPassed)));
  return ExitStatus::allStepsPassed;
}

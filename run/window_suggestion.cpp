#include "run/window_suggestion.h"

#include <string>
#include <string_view>

#include "run/off_thread_with_events.h"
#include "run/read_setting.h"
#include "run/step_tests.h"
#include "run/suggested_rules.h"
#include "run/wordings.h"

void SuggestRulesInWindow(WindowOperations& window, const FetchAbort* abort) {
  const auto log = [&window](std::string_view line) { window.AppendText(ControlId::编辑框_综合记录, line); };
  const std::string urlTemplate = ReadSetting(window, Setting::urlTemplate);
  const std::string startPage = ReadSetting(window, Setting::startPage);
  const std::string pageStep = ReadSetting(window, Setting::pageStep);
  log(WordingGbk(Wording::suggestStartLog));

  const auto aborted = [abort] { return abort != nullptr && abort->IsAborted(); };
  // The progress lines come from the worker; the window carries them over to
  // its own thread. Once aborted, the pages still "fetched" are none.
  const auto progress = [&](std::string_view line) {
    if (!aborted()) log(line);
  };
  SuggestedRules suggested;
  RunOffThreadWithEvents([&] { suggested = SuggestSiteRules(urlTemplate, startPage, pageStep, abort, progress); });
  if (aborted()) return;

  ApplySuggestedRules(window, suggested.rules);
  // The new rules are tested from step 1 again, each step leaving its result for the next.
  ResetStepIndicator(window);
  log(suggested.report);
  const bool allSure = suggested.undecided.empty() && suggested.uncertain.empty();
  log(WordingGbk(allSure ? Wording::suggestDoneLog : Wording::suggestNotAllSureLog));
}

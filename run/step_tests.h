// The six step tests behind the "[测试]" labels, and the step indicator they
// move. Each test runs its step alone on live data through the same operations
// as a collection run, shows the result in the log box under its heading and
// leaves it in StepResults for the next step's test. They reach the window only
// through WindowOperations, so the window, a test double or a run without a
// window can drive them.
#pragma once

#include <string>

#include "network/page_fetcher.h"
#include "run/step_results.h"
#include "run/window_operations.h"

// The step indicator's colours: the next step's test label is red, the others gray.
inline constexpr Rgb kIndicatorRed = {255, 0, 0};
inline constexpr Rgb kIndicatorGray = {128, 128, 128};

struct StepTestContext {
  WindowOperations& window;
  StepResults& results;
  const FetchAbort* abort = nullptr;  // ends a test's fetch when the window closes
};

// What a step test found, as a value: whether the step passed (the indicator
// then moves on) and what the test put in the log box.
struct StepTestResult {
  bool passed = false;
  std::string shown;  // GBK, as the log box shows it; empty when the test showed nothing
  std::string why;    // UTF-8: why a test that ran did not pass ("HTTP 404", "找不到标题", …); else empty
  friend bool operator==(const StepTestResult&, const StepTestResult&) = default;
};

// Runs the test of `step` (1..6) and, when it passed, moves the indicator on
// (ActivateStep). Each test shows its heading and result in the log box:
//   1. fetches the start listing page (the start page text as typed); passes
//      when it arrived with a status in 200–299;
//   2. cuts the link region out of the page source; passes;
//   3. extracts the links of the link region; passes with at least one;
//   4. the title of the first link; passes when it is not empty;
//   5. the body of the first link, kept as the body preview; passes when it is
//      not empty;
//   6. applies the rules to the body preview (kept) and the ticked filters
//      (shown only); passes. Fetches nothing.
// Steps 4 and 5 show the address line first; with no link they show it with
// an empty address and do nothing more. A fetching step whose page did not
// arrive with a status in 200–299 shows what it got as usual, then a line
// with the status or why nothing arrived, and does not pass; step 1 then keeps
// no page source and step 5 no body preview.
//
// A test that fetches (steps 1, 4 and 5) does so on a thread of its own while
// the calling thread keeps processing its events (RunOffThreadWithEvents), so
// other handlers may run before the test returns. A fetch that `abort` cut
// short ends the test there, not passed, with the window and the results
// untouched from then on.
StepTestResult RunStepTest(int step, const StepTestContext& context);

// Moves the indicator after a successful test of `step` (1..6): all test
// labels gray and the collect button disabled; then the next step's label red
// and shown, or after step 6 the collect button enabled. Labels are never hidden.
void ActivateStep(WindowOperations& window, int step);

// Puts the indicator back as at start: step 1's label red and shown, the other
// labels gray and hidden, the collect button disabled.
void ResetStepIndicator(WindowOperations& window);

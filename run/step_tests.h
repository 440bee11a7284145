// The six step tests behind the "[测试]" labels, and the step indicator they
// move. Each test runs its step alone on live data through the same operations
// as a collection run, shows the result in the log box under its heading and
// leaves it in StepResults for the next step's test. They reach the window only
// through WindowOperations, so the window, a test double or a run without a
// window can drive them.
#pragma once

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

// A test that fetches (steps 1, 4 and 5) does so on a thread of its own while
// the calling thread keeps processing its events (RunOffThreadWithEvents), so
// other handlers may run before the test returns. A fetch that `abort` cut
// short ends the test there, with the window and the results untouched.

// Fetches the start listing page (the start page text as typed). Always advances.
void TestStep1(const StepTestContext& context);
// Cuts the link region out of the page source. Always advances.
void TestStep2(const StepTestContext& context);
// Extracts the links of the link region; advances when there is at least one.
void TestStep3(const StepTestContext& context);
// The title of the first link; advances when it is not empty. With no link the
// log shows the address line with an empty address and nothing more happens.
void TestStep4(const StepTestContext& context);
// The body of the first link, kept as the body preview; advances when it is not
// empty. With no link, as TestStep4.
void TestStep5(const StepTestContext& context);
// Applies the rules to the body preview (kept) and the ticked filters (shown
// only). Always advances. Fetches nothing.
void TestStep6(const StepTestContext& context);

// TestStep1 .. TestStep6 by step number (1..6).
void RunStepTest(int step, const StepTestContext& context);

// Moves the indicator after a successful test of `step` (1..6): all test
// labels gray and the collect button disabled; then the next step's label red
// and shown, or after step 6 the collect button enabled. Labels are never hidden.
void ActivateStep(WindowOperations& window, int step);

// Puts the indicator back as at start: step 1's label red and shown, the other
// labels gray and hidden, the collect button disabled.
void ResetStepIndicator(WindowOperations& window);

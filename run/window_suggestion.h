// 自动识别 in a window: the rules of steps 2 to 6 suggested from the live
// pages of step 1's listing template and filled into their boxes.
#pragma once

#include "network/page_fetcher.h"
#include "run/window_operations.h"

// Reads the listing template, start page and page step of step 1, fetches and
// analyses the pages on a thread of its own while the calling thread keeps
// processing its events (RunOffThreadWithEvents), with one log line per page
// fetched. Then fills the boxes of every part it could decide (steps 2 to 5,
// and step 6's find and replace lines with the body), empties the boxes of
// the others, sets the files' encoding to UTF-8 when the articles need it,
// leaves the filters and the output folder as they are, puts the step
// indicator back at step 1 and appends the report to the log
// (SuggestionReport): per part on how many articles its rules held, the find
// lines offered, for each part not decided which and why, and the parts left
// empty or not sure.
//
// When `abort` is aborted while it fetches (the window is closing), it returns
// as soon as the fetch under way has ended and changes nothing more.
void SuggestRulesInWindow(WindowOperations& window, const FetchAbort* abort);

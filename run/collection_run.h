// One whole collection run, on the worker thread: walks the listing pages of
// the page range, extracts each page's article links, fetches, cleans and
// filters every article and writes it to a file in the output folder on the
// desktop, reporting one log line per article and the saved count in the
// window's caption.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "network/page_fetcher.h"
#include "run/step_results.h"
#include "run/window_operations.h"

// Returns when the page range is done (after the end steps) or, without any
// further window call, at the first checkpoint after `stopFlag` was set: before
// every listing page, before every article, after every pause, and after a
// listing page that came back empty. `abort` (may be null) cuts a fetch under
// way short, for a stop or the window's close: an article under way is then
// reported as failed and nothing of it written; a listing page is not stored.
void RunCollection(WindowOperations& window, const std::atomic<bool>& stopFlag, StepResults& results,
                   const FetchAbort* abort = nullptr);

// What a run without the window changes: where the files go, and who hears
// of each listing page.
struct CollectionRunOptions {
  const FetchAbort* abort = nullptr;
  // Empty: the output folder text below the desktop, as the window's run has it.
  std::filesystem::path outputFolder;
  // Called with the number of each listing page before it is fetched.
  std::function<void(std::int32_t pageNumber)> listingPageStarted;
};

void RunCollection(WindowOperations& window, const std::atomic<bool>& stopFlag, StepResults& results,
                   const CollectionRunOptions& options);

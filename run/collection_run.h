// run/ holds the settings and controls, the six steps over the window's
// interface, and the collection run with its events.
//
// One whole collection run, on the worker thread: walks the listing pages of
// the page range, extracts each page's article links, fetches, cleans and
// filters every article and writes it to a file in the output folder on the
// desktop. It reads its settings from the window as it goes and reports what
// happens as events (run/run_events.h) to an observer.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

#include "network/fetch_retries.h"
#include "network/page_fetcher.h"
#include "run/run_events.h"
#include "run/step_results.h"
#include "run/window_operations.h"

// What a run without the window changes: how a fetch is cut short, and where
// the files go.
struct CollectionRunOptions {
  // May be null. Cuts a fetch under way short, for a stop or the window's
  // close: an article under way is then reported as failed and nothing of it
  // written; a listing page is not stored.
  const FetchAbort* abort = nullptr;
  // Empty: the output folder text below the desktop, as the window's run has it.
  std::filesystem::path outputFolder;
  // How a page that failed in a way that may pass is tried again (robots.txt
  // included); its waits are cut short by `abort`.
  RetryPolicy retryPolicy;
  // What the folder's state store records as the run's rules: the rules
  // file's SHA-256, or "window".
  std::string rulesIdentity = "window";
  // How the store records a stopped run: a stop from the window, or a signal.
  bool stopMeansSignal = false;
  // More than 0: the run ends, as finished, once it has saved this many articles.
  std::int64_t saveLimit = 0;
  // Not empty: the run collects this one article address (GBK) with the
  // rules, as if a listing page had linked it, and reads no listing page.
  std::string singleArticle;
};

// Before fetching anything the run takes the output folder's state store
// (store/state_store.h) and removes what a killed run left behind; it is
// refused (RunRefused) when the folder text has a ".." part or the store
// cannot be used. With skipSaved on, an article the store records as saved,
// whose file is still there, is skipped without fetching; with stopAtSavedPage
// on as well, the run walks no further than the first listing page whose
// article links were all skipped so (RunEnded names that page).
//
// Returns when the page range is done or, without any further window call,
// at the first checkpoint after `stopFlag` was set: before every listing page,
// before every article, after every pause, and after a listing page that came
// back empty. Either way the last event is RunEnded.
//
// A page counts only when it arrived with a status in 200–299; every page is
// fetched with the user agent setting and tried again after a transient
// failure (options.retryPolicy). The pause after each request is delayMs, or
// the host's robots.txt Crawl-delay when the run obeys robots.txt and that is
// longer; a stop cuts it short.
void RunCollection(WindowOperations& window, const std::atomic<bool>& stopFlag, StepResults& results,
                   CollectionRunObserver& observer, const CollectionRunOptions& options);

// The window's run: its log box and caption hear the events (WindowRunLog).
void RunCollection(WindowOperations& window, const std::atomic<bool>& stopFlag, StepResults& results,
                   const FetchAbort* abort = nullptr);

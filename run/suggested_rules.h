// 自动识别 on a live site: the rules of steps 2 to 6 suggested from pages
// fetched with the real page fetcher, as the boxes' values. The window's menu
// entry and gleaner-collect --suggest both go through here.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "network/page_fetcher.h"
#include "run/collection_settings.h"
#include "run/setting_values.h"
#include "run/window_operations.h"
#include "suggest/rule_suggestion.h"

// The settings 自动识别 fills: steps 2 to 6's find/replace rules, in the
// settings table's order, and the next-page link text of an article.
inline constexpr std::array<Setting, 13> kSuggestedSettings = {
    Setting::regionBefore, Setting::regionAfter,  Setting::linkPrefix,   Setting::linkSuffix, Setting::includeLines,
    Setting::excludeLines, Setting::titleBefore,  Setting::titleAfter,   Setting::bodyBefore, Setting::bodyAfter,
    Setting::findLines,    Setting::replaceLines, Setting::bodyNextPage,
};

// Receives one GBK log line (ending in "\r\n") per page fetched.
using SuggestionLogLine = std::function<void(std::string_view line)>;

struct SuggestedRules {
  // A value for every box of kSuggestedSettings: what was suggested for a
  // decided part (links: steps 2 and 3; title: step 4; body: step 5, the
  // next-page link text, and the find lines of step 6, which remove the lines
  // most bodies repeat, with no replacement lines), an empty text for a part
  // that was not, so that no earlier or sample rules pass for an answer; and
  // fileEncoding UTF-8 when the articles hold characters GBK lacks. No value
  // for any other setting.
  Rules rules;
  // The boxes of the parts not decided (left empty), and of the parts decided
  // whose rules miss more than one sampled page (PartOutcome::Uncertain).
  std::vector<Setting> undecided, uncertain;
  // The GBK report for the log (CR LF line ends, SuggestionReport).
  std::string report;
};

// Runs SuggestRules on the listing template and page numbers of step 1 (box
// texts, GBK), fetching with FetchPage under `abort` (may be null).
// `progress` gets one GBK log line per page fetched, on the calling thread.
//
// Blocks for the fetches (at most kSuggestionFetchBudget pages), so a
// window calls it on a worker thread; aborting `abort` from another thread
// ends the fetch under way and makes the rest give nothing at once, so it
// returns soon after. What it returns after an abort is built from missing
// pages and means nothing: a caller that aborted discards it.
SuggestedRules SuggestSiteRules(std::string_view urlTemplate, std::string_view startPage, std::string_view pageStep,
                                const FetchAbort* abort, const SuggestionLogLine& progress);

// Sets the controls (and kept settings) of the settings `suggested` has a
// value for, and leaves every other as it is.
void ApplySuggestedRules(WindowOperations& window, const Rules& suggested);

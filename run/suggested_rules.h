// 自动识别 on a live site: the rules of steps 2 to 5 suggested from pages
// fetched with the real page fetcher, as the boxes' values. The window's menu
// entry and gleaner-collect --suggest both go through here.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "network/page_fetcher.h"
#include "run/collection_settings.h"
#include "run/rules_file.h"
#include "run/window_operations.h"
#include "suggest/rule_suggestion.h"

// The boxes 自动识别 fills: steps 2 to 5, in the settings table's order.
inline constexpr std::array<Setting, 10> kSuggestedSettings = {
    Setting::regionBefore, Setting::regionAfter, Setting::linkPrefix, Setting::linkSuffix, Setting::includeLines,
    Setting::excludeLines, Setting::titleBefore, Setting::titleAfter, Setting::bodyBefore, Setting::bodyAfter,
};

struct SuggestedRules {
  // A value for each box of kSuggestedSettings whose part (links: steps 2 and
  // 3; title: step 4; body: step 5) was decided, an empty box included; no
  // value for the boxes of a part that was not, and none for any other setting.
  Rules rules;
  // The GBK report for the log (CR LF line ends): what was found on how many
  // pages and the first article's title, or for each part that was not
  // decided, which and why.
  std::string report;
};

// Runs SuggestRules on the listing template and page numbers of step 1 (box
// texts, GBK), fetching with FetchPage under `abort` (may be null).
// `progress` gets one GBK log line per page fetched, on the calling thread.
//
// Blocks for the fetches (at most two listing pages and three articles), so a
// window calls it on a worker thread; aborting `abort` from another thread
// ends the fetch under way and makes the rest give nothing at once, so it
// returns soon after. What it returns after an abort is built from missing
// pages and means nothing: a caller that aborted discards it.
SuggestedRules SuggestSiteRules(std::string_view urlTemplate, std::string_view startPage, std::string_view pageStep,
                                const FetchAbort* abort, const SuggestionProgress& progress);

// The boxes of kSuggestedSettings that `suggested` has no value for: the
// parts that could not be decided.
std::vector<Setting> UndecidedSettings(const Rules& suggested);

// Sets the controls of the settings `suggested` has a value for, and leaves
// every other control as it is.
void ApplySuggestedRules(WindowOperations& window, const Rules& suggested);

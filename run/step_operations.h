// The six steps with their settings read from the window at the moment of use.
// The collection run and the step tests both go through these, so they build
// the same addresses, fetch alike, read the same settings in the same order,
// and cut and clean alike.
#pragma once

#include <string>
#include <string_view>

#include "network/page_fetcher.h"
#include "pipeline/filter_rules.h"
#include "pipeline/listing_address.h"
#include "run/window_operations.h"
#include "text/gbk_text.h"

// Step 1: the address of a listing page is ListingPageAddress
// (pipeline/listing_address.h) of the template as typed.

// How steps 1, 4 and 5 fetch: under the fetch time limit, with the user agent
// setting, cut short by `abort` (may be null).
FetchOptions StepFetchOptions(WindowOperations& window, const FetchAbort* abort);

// Step 1 (a listing page) and steps 4 and 5 (an article page) in a step test:
// one fetch, whatever its status. An address the fetcher completes is written back.
FetchResult FetchStepPage(std::string& address, const FetchOptions& options);

// Step 2: the link region of a listing page (区域左边 / 区域右边).
std::string CutLinkRegion(WindowOperations& window, std::string_view pageSource);

// Step 3: the article addresses of a link region (the template as typed, the
// link prefix and suffix, the exclude and include lines).
TextList ExtractLinksOfRegion(WindowOperations& window, std::string_view linkRegion);

// Step 4: the title of an article page, cut (标题左边 / 标题右边) and cleaned
// as bodyCleaning says. `standIns` takes the characters GBK lacks that its
// references name, as the page's own took them (null: they become "?").
std::string CutAndCleanTitle(WindowOperations& window, std::string_view articleSource, StandInTable* standIns);

// Step 5: the body of an article page, cut (正文左边 / 正文右边) and cleaned,
// likewise.
std::string CutAndCleanBody(WindowOperations& window, std::string_view articleSource, StandInTable* standIns);

// Step 6: the find/replace rules, then each filter whose check box is ticked
// when it is reached.
StepSixResult FilterBody(WindowOperations& window, std::string body);

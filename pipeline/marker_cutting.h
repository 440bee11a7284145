// Cutting texts between marker texts: the link region (step 2), the title
// (step 4) and the body (step 5) by marker pairs, and every link between a
// prefix and a suffix (step 3).
#pragma once

#include <string>
#include <string_view>

#include "text/gbk_text.h"
#include "text/text_primitives.h"

// The text strictly between the first `before` marker and the first `after`
// marker behind it, both matched case-sensitively after QuoteToken() has been
// replaced by '"' in each. "" when a marker is missing (or the piece is empty).
std::string CutBetween(std::string_view text, std::string_view before, std::string_view after);

// CutBetween applied pair by pair: before line i with after line i, each pair
// cutting inside the result of the one before. Line lists are split with
// SplitLines; no before lines give the text unchanged; a before line without
// an after line counts as a missing marker.
std::string CutByPairs(std::string_view text, std::string_view beforeLines, std::string_view afterLines);

// Every piece between a `before` and the next `after` marker, trimmed with
// TrimSpaces, empty pieces dropped, in text order. The markers are taken
// literally (no quote token). The next search starts at the after marker, so
// an after marker may also begin the next before marker. An empty marker gives
// an empty list. After each piece the calling thread's pending events are
// processed (see event_hook.h), so a long cut keeps the window responsive.
TextList CutAllBetween(std::string_view text, std::string_view before, std::string_view after, bool caseSensitive);

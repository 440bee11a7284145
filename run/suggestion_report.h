// What 自动识别 tells the user, made from what the suggestion found: one log
// line per page fetched and the report after it, GBK with CR LF line ends.
#pragma once

#include <string>
#include <string_view>

#include "suggest/rule_suggestion.h"

// "自动识别：读取 <address>", marked when nothing arrived.
std::string SuggestionProgressLine(std::string_view address, bool arrived);

// The links found on the two listing pages, the articles analysed and the
// pages read; per part decided, on how many articles its rules held (those
// they missed named, the part called uncertain); the find lines offered for
// step 6; the first article's title; UTF-8 files and why, when the rules
// say so; for each part not decided, or whose rules failed their own check,
// which and why; and last the parts whose rules miss more than one article
// and the parts left empty.
std::string SuggestionReport(const RuleSuggestion& suggestion);

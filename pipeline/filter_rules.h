// Step 6: the user's find/replace rules and the three built-in filters.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Applies rule i (find line i -> replacement line i, "" when the replacement
// lines run out) in order, exact case, and returns the result.
std::string ApplyReplaceRules(std::string body, std::string_view findLines, std::string_view replaceLines);

// Removes runs of 6 to 11 ASCII digits (longer runs lose 11 at a time).
std::string RemoveDigitRuns(std::string_view text);

// Removes the built-in advertising and source words.
std::string RemoveAdWords(std::string_view text);

// Removes the built-in web-address fragments.
std::string RemoveUrlParts(std::string_view text);

// The three built-in filters, in the order they run.
enum class BodyFilter { DigitRuns, AdWords, UrlParts };

struct StepSixResult {
  std::string rulesApplied;  // the body after the rules only (the step 6 test keeps it as its preview)
  std::string filtered;      // the body after the rules and the ticked filters
};

// Step 6 in its fixed order: the rules, then each filter that `isTicked` says is
// on (asked just before that filter runs).
StepSixResult ApplyStepSix(std::string body, std::string_view findLines, std::string_view replaceLines,
                           const std::function<bool(BodyFilter)>& isTicked);

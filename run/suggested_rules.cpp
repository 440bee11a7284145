#include "run/suggested_rules.h"

#include <algorithm>
#include <iterator>

#include "run/suggestion_report.h"

namespace {

SettingValue Box(std::string text) { return SettingValue{.text = std::move(text)}; }

Rules DecidedBoxes(const RuleSuggestion& suggestion) {
  Rules rules;
  const LinkRuleSuggestion& links = suggestion.links;
  if (links.found) {
    rules[Setting::regionBefore] = Box(links.regionBefore);
    rules[Setting::regionAfter] = Box(links.regionAfter);
    rules[Setting::linkPrefix] = Box(links.linkPrefix);
    rules[Setting::linkSuffix] = Box(links.linkSuffix);
    rules[Setting::includeLines] = Box(links.includeLines);
    rules[Setting::excludeLines] = Box(links.excludeLines);
  }
  const ArticleRuleSuggestion& article = suggestion.article;
  if (article.title.found) {
    rules[Setting::titleBefore] = Box(article.titleBefore);
    rules[Setting::titleAfter] = Box(article.titleAfter);
  }
  if (article.body.found) {
    rules[Setting::bodyBefore] = Box(article.bodyBefore);
    rules[Setting::bodyAfter] = Box(article.bodyAfter);
    rules[Setting::findLines] = Box(article.findLines);
    rules[Setting::replaceLines] = Box("");
    rules[Setting::bodyNextPage] = Box(suggestion.bodyNextPage);
  }
  return rules;
}

}  // namespace

SuggestedRules SuggestSiteRules(std::string_view urlTemplate, std::string_view startPage, std::string_view pageStep,
                                const FetchAbort* abort, const SuggestionLogLine& progress) {
  const RuleSuggestion suggestion = SuggestRules(
      urlTemplate, startPage, pageStep,
      [abort](std::string& address) { return FetchPage(address, kFetchTimeLimitMs, abort); },
      [&progress](std::string_view address, bool arrived) { progress(SuggestionProgressLine(address, arrived)); });
  return SuggestedRules{.rules = DecidedBoxes(suggestion), .report = SuggestionReport(suggestion)};
}

std::vector<Setting> UndecidedSettings(const Rules& suggested) {
  std::vector<Setting> undecided;
  std::ranges::copy_if(kSuggestedSettings, std::back_inserter(undecided),
                       [&](Setting setting) { return !suggested[setting]; });
  return undecided;
}

void ApplySuggestedRules(WindowOperations& window, const Rules& suggested) {
  for (const SettingField& field : AllSettings()) {
    const std::optional<SettingValue>& value = suggested[field.setting];
    if (!value) continue;
    if (IsKeptSetting(field)) {
      window.SetKeptSetting(field.setting, field.kind == SettingKind::Flag ? (value->ticked ? "1" : "") : value->text);
    } else if (field.kind == SettingKind::Flag) {
      window.SetTicked(field.control, value->ticked);
    } else {
      window.SetText(field.control, value->text);
    }
  }
}

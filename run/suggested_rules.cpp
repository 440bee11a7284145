/*
 * Turns a RuleSuggestion for a live site into values for the window's boxes. SuggestSiteRules runs
 * SuggestRules with two callbacks: one fetches each address through FetchOnce under the caller's
 * abort, and one turns each address into a progress log line. It then derives four things from the
 * one suggestion: the box values, the boxes of undecided parts, the boxes of uncertain parts, and
 * the report. ApplySuggestedRules writes only the settings that have a value, so a setting left
 * without one keeps what the window holds.
 */
#include "run/suggested_rules.h"

#include "run/suggestion_report.h"

namespace {

// Only the text is set; the other fields of the value keep their defaults.
SettingValue Box(std::string text) { return SettingValue{.text = std::move(text)}; }

// The boxes of each part: its suggestion when it was decided, empty when not.
Rules SuggestedBoxes(const RuleSuggestion& suggestion) {
  const LinkRuleSuggestion& links = suggestion.links;
  const ArticleRuleSuggestion& article = suggestion.article;
  // A part not found gets an empty text, not a missing value, so ApplySuggestedRules clears its
  // box instead of leaving an earlier rule standing.
  const auto when = [](bool found, const std::string& text) { return Box(found ? text : std::string()); };
  Rules rules;
  rules[Setting::regionBefore] = when(links.found, links.regionBefore);
  rules[Setting::regionAfter] = when(links.found, links.regionAfter);
  rules[Setting::linkPrefix] = when(links.found, links.linkPrefix);
  rules[Setting::linkSuffix] = when(links.found, links.linkSuffix);
  rules[Setting::includeLines] = when(links.found, links.includeLines);
  rules[Setting::excludeLines] = when(links.found, links.excludeLines);
  rules[Setting::titleBefore] = when(article.title.found, article.titleBefore);
  rules[Setting::titleAfter] = when(article.title.found, article.titleAfter);
  rules[Setting::bodyBefore] = when(article.body.found, article.bodyBefore);
  rules[Setting::bodyAfter] = when(article.body.found, article.bodyAfter);
  rules[Setting::findLines] = when(article.body.found, article.findLines);
  // The replace box is emptied whether or not the body was found, so the suggested find lines come
  // with no replacement.
  rules[Setting::replaceLines] = Box("");
  rules[Setting::bodyNextPage] = when(article.body.found, suggestion.bodyNextPage);
  // Otherwise fileEncoding gets no value, and ApplySuggestedRules leaves the window's current
  // encoding as it is.
  if (article.body.found && article.utf8Files) rules[Setting::fileEncoding] = Box(std::string(kFileEncodingUtf8));
  return rules;
}

// The boxes of the parts `which` picks out.
std::vector<Setting> PartSettings(const RuleSuggestion& suggestion, bool (*which)(const PartOutcome&)) {
  std::vector<Setting> settings;
  const auto add = [&](const PartOutcome& part, std::initializer_list<Setting> boxes) {
    // A part that is picked adds all of its boxes at once, in the order listed below.
    if (which(part)) settings.insert(settings.end(), boxes);
  };
  add(suggestion.links, {Setting::regionBefore, Setting::regionAfter, Setting::linkPrefix, Setting::linkSuffix,
                         Setting::includeLines, Setting::excludeLines});
  add(suggestion.article.title, {Setting::titleBefore, Setting::titleAfter});
  add(suggestion.article.body,
      {Setting::bodyBefore, Setting::bodyAfter, Setting::findLines, Setting::replaceLines, Setting::bodyNextPage});
  return settings;
}

}  // namespace

SuggestedRules SuggestSiteRules(std::string_view urlTemplate, std::string_view startPage, std::string_view pageStep,
                                const FetchAbort* abort, const SuggestionLogLine& progress) {
  // The characters GBK lacks are told apart, so that the files' encoding can follow the articles'.
  StandInTable standIns;
  const RuleSuggestion suggestion = SuggestRules(
      urlTemplate, startPage, pageStep,
      [abort, &standIns](std::string& address) {
        return FetchOnce(address,
                         {.timeLimitMs = kFetchTimeLimitMs, .userAgent = {}, .abort = abort, .standIns = &standIns})
            .body;
      },
      [&progress](std::string_view address, bool arrived) { progress(SuggestionProgressLine(address, arrived)); },
      &standIns);
  // The two lists use the same predicates that SuggestionReport uses to name parts, so the flagged
  // boxes match the parts the report names.
  return SuggestedRules{.rules = SuggestedBoxes(suggestion),
                        .undecided = PartSettings(suggestion, [](const PartOutcome& part) { return !part.found; }),
                        .uncertain = PartSettings(suggestion, [](const PartOutcome& part) { return part.Uncertain(); }),
                        .report = SuggestionReport(suggestion)};
}

void ApplySuggestedRules(WindowOperations& window, const Rules& suggested) {
  for (const SettingField& field : AllSettings()) {
    // Rules is indexed by setting. A setting without a value is skipped, which is how fileEncoding
    // survives when UTF-8 was not suggested.
    const std::optional<SettingValue>& value = suggested[field.setting];
    if (!value) continue;
    if (IsKeptSetting(field)) {
      // A kept flag is stored as "1" when on and empty when off, which matches the window's
      // kept-setting text form.
      window.SetKeptSetting(field.setting, field.kind == SettingKind::Flag ? (value->ticked ? "1" : "") : value->text);
    } else if (field.kind == SettingKind::Flag) {
      window.SetTicked(field.control, value->ticked);
    } else {
      window.SetText(field.control, value->text);
    }
  }
}

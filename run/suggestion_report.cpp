/*
 * Builds the GBK log texts of a rule suggestion. Wordings are filled in UTF-8: page texts, which
 * arrive as GBK, are converted in with GbkToUtf8, and each finished line goes back through
 * Utf8ToGbk. SuggestionReport writes a found line of counts, then either a held line or a failure
 * line for title and for body, then the body's extras. It ends with SureOrNotLines, which names
 * the uncertain parts and the parts left empty using the same predicates as the box lists.
 */
#include "run/suggestion_report.h"

#include "run/wordings.h"
#include "text/gbk_codec.h"
#include "text/text_primitives.h"

namespace {

// GBK items joined for a UTF-8 wording.
std::string ListUtf8(const TextList& items) {
  std::string list;
  for (const std::string& item : items) {
    // The separator goes only between items, so an empty list gives an empty string and a single
    // item gets no separator.
    if (!list.empty()) list += WordingUtf8(Wording::suggestListSeparator);
    list += GbkToUtf8(item);
  }
  return list;
}

// Both none and bodiesEmpty fall through to the bodies-empty wording after the switch.
Wording FailureWording(SuggestionFailure failure) {
  switch (failure) {
    case SuggestionFailure::firstPageWithoutLinks:
      return Wording::suggestFirstPageWithoutLinks;
    case SuggestionFailure::noChangingLinkGroup:
      return Wording::suggestNoChangingLinkGroup;
    case SuggestionFailure::noRegion:
      return Wording::suggestNoRegion;
    case SuggestionFailure::noQuoting:
      return Wording::suggestNoQuoting;
    case SuggestionFailure::linkNotExcludable:
      return Wording::suggestLinkNotExcludable;
    case SuggestionFailure::firstPageLinksDiffer:
      return Wording::suggestFirstPageLinksDiffer;
    case SuggestionFailure::secondPageLinksDiffer:
      return Wording::suggestSecondPageLinksDiffer;
    case SuggestionFailure::noArticles:
      return Wording::suggestNoArticles;
    case SuggestionFailure::noTitleElement:
      return Wording::suggestNoTitleElement;
    case SuggestionFailure::noTitleMarkers:
      return Wording::suggestNoTitleMarkers;
    case SuggestionFailure::titlesShared:
      return Wording::suggestTitlesShared;
    case SuggestionFailure::noBodyText:
      return Wording::suggestNoBodyText;
    case SuggestionFailure::noBodyMarkers:
      return Wording::suggestNoBodyMarkers;
    case SuggestionFailure::noFeedGroup:
      return Wording::suggestNoFeedGroup;
    case SuggestionFailure::bodiesEmpty:
    case SuggestionFailure::none:
      break;
  }
  return Wording::suggestBodiesEmpty;
}

// Why `part` (named by `name`) was not decided, as one line.
std::string FailureLine(const PartOutcome& part, Wording name) {
  // For noArticles the slot holds the part's own name; for every other failure it holds the part's
  // detail items joined.
  const std::string detail =
      part.failure == SuggestionFailure::noArticles ? std::string(WordingUtf8(name)) : ListUtf8(part.detail);
  // The CR LF is appended in UTF-8 before the whole line is converted to GBK.
  return Utf8ToGbk(WordingFilled(FailureWording(part.failure), {detail}) + "\r\n");
}

// On how many articles a decided part held.
std::string HeldLine(const PartOutcome& part, Wording name) {
  // The held wording is used only when the rules held on every sampled article. Otherwise the
  // uncertain wording is used, with the counts and the articles missed; for example, 5 sampled
  // with 4 held lists the one missed.
  if (part.held == part.sampled) {
    return Utf8ToGbk(WordingFilled(Wording::suggestPartHeldLog, {WordingUtf8(name), DecimalText(part.sampled)}));
  }
  return Utf8ToGbk(WordingFilled(Wording::suggestPartUncertainLog, {WordingUtf8(name), DecimalText(part.sampled),
                                                                    DecimalText(part.held), ListUtf8(part.notHeld)}));
}

// The names of the parts `which` picks out, as a list.
std::string PartNames(const RuleSuggestion& suggestion, bool (*which)(const PartOutcome&)) {
  std::string names;
  const auto add = [&](const PartOutcome& part, Wording name) {
    if (!which(part)) return;
    if (!names.empty()) names += WordingUtf8(Wording::suggestListSeparator);
    names += WordingUtf8(name);
  };
  add(suggestion.links, Wording::suggestPartLinks);
  add(suggestion.article.title, Wording::suggestPartTitle);
  add(suggestion.article.body, Wording::suggestPartBody);
  return names;
}

// Which parts are not sure and which were left empty.
std::string SureOrNotLines(const RuleSuggestion& suggestion) {
  std::string lines;
  // The uncertain parts' line comes before the undecided parts' line. Each line is written only
  // when at least one part qualifies.
  const std::string uncertain = PartNames(suggestion, [](const PartOutcome& part) { return part.Uncertain(); });
  if (!uncertain.empty()) lines += Utf8ToGbk(WordingFilled(Wording::suggestUncertainPartsLog, {uncertain}));
  const std::string undecided = PartNames(suggestion, [](const PartOutcome& part) { return !part.found; });
  if (!undecided.empty()) lines += Utf8ToGbk(WordingFilled(Wording::suggestUndecidedPartsLog, {undecided}));
  return lines;
}

}  // namespace

// The GBK address is converted to UTF-8 to fill the wording, then the filled line is converted
// back to GBK.
std::string SuggestionProgressLine(std::string_view address, bool arrived) {
  return Utf8ToGbk(
      WordingFilled(arrived ? Wording::suggestReadLog : Wording::suggestReadNothingLog, {GbkToUtf8(address)}));
}

std::string SuggestionReport(const RuleSuggestion& suggestion) {
  const LinkRuleSuggestion& links = suggestion.links;
  // When links were not decided, the report is only their failure line followed by the sure-or-not
  // lines.
  if (!links.found) return FailureLine(links, Wording::suggestPartTitle) + SureOrNotLines(suggestion);
  // Sizes are cast to int64 for DecimalText. The pages fetched are shown next to
  // kSuggestionFetchBudget.
  std::string report = Utf8ToGbk(WordingFilled(
      Wording::suggestFoundLog, {DecimalText(static_cast<std::int64_t>(links.firstPageLinks.size())),
                                 DecimalText(static_cast<std::int64_t>(links.secondPageLinks.size())),
                                 DecimalText(static_cast<std::int64_t>(suggestion.articleAddresses.size())),
                                 DecimalText(static_cast<std::int64_t>(suggestion.fetches)),
                                 DecimalText(static_cast<std::int64_t>(kSuggestionFetchBudget))}));
  // Links get a note carrying the second page's link count, not a HeldLine.
  if (links.held < links.sampled) {
    report += Utf8ToGbk(WordingFilled(Wording::suggestLinksUnconfirmedLog,
                                      {DecimalText(static_cast<std::int64_t>(links.secondPageLinks.size()))}));
  }
  const ArticleRuleSuggestion& article = suggestion.article;
  if (article.title.found) {
    report += HeldLine(article.title, Wording::suggestPartTitle);
    report += Utf8ToGbk(WordingFilled(Wording::suggestFirstTitleLog, {GbkToUtf8(article.firstTitle)}));
  } else {
    report += FailureLine(article.title, Wording::suggestPartTitle);
  }
  if (article.body.found) {
    report += HeldLine(article.body, Wording::suggestPartBody);
    // findLines is split into lines and rejoined with the list separator, so the lines read as a
    // single log line.
    if (!article.findLines.empty()) {
      report += Utf8ToGbk(WordingFilled(Wording::suggestFindLinesLog, {ListUtf8(SplitLines(article.findLines))}));
    }
    if (!suggestion.bodyNextPage.empty()) {
      report += Utf8ToGbk(WordingFilled(Wording::suggestBodyNextPageLog, {GbkToUtf8(suggestion.bodyNextPage)}));
    }
    if (article.utf8Files) {
      report += Utf8ToGbk(WordingFilled(Wording::suggestUtf8FilesLog,
                                        {DecimalText(static_cast<std::int64_t>(article.charactersGbkLacks))}));
    }
  } else {
    report += FailureLine(article.body, Wording::suggestPartBody);
  }
  // The sure-or-not lines end every report.
  return report + SureOrNotLines(suggestion);
}

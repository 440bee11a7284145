/*
 * Formats a collection run's events as GBK log text and shows them in the window. The free
 * functions build each event's text; WindowRunLog receives the events, appends those texts to the
 * log box, and rewrites the caption as articles are saved or skipped. RunStarted has to come
 * first, because it stores the folder that the RunEnded summary names. The saved and skipped
 * counts live in the object and are only ever incremented.
 */
#include "run/window_run_log.h"

#include "run/failure_reason.h"
#include "run/pages_joined_line.h"
#include "run/wordings.h"
#include "store/article_file.h"
#include "text/gbk_codec.h"
#include "text/text_primitives.h"
#include "text/utf8_path.h"

using enum ControlId;

std::string LogLineStart(const ArticleStarted& event) { return WordingGbk(Wording::articleAddress) + event.address; }

std::string LogLineEnd(const ArticleSaved& event) {
  // With more than one try, the close carries the try count (3 tries shows "3"); a single try gets
  // the plain close.
  const std::string close = event.tries > 1
                                ? Utf8ToGbk(WordingFilled(Wording::savedAfterRetryClose, {std::to_string(event.tries)}))
                                : WordingGbk(Wording::lineClose);
  std::string line = WordingGbk(Wording::savedOpen) + event.title;
  // Named when it is not the title's own: another article holds that name.
  const std::filesystem::path name = event.file.filename();
  if (name != ArticleFileName(event.title)) line += WordingGbk(Wording::savedFileNamed) + Utf8ToGbk(Utf8OfPath(name));
  if (event.lostCharacters > 0) {
    line += Utf8ToGbk(WordingFilled(Wording::lostCharactersNamed, {std::to_string(event.lostCharacters)}));
  }
  line += close;
  // The pages-joined line follows the close only when a next-page chain was followed.
  if (event.pages.ending != NextPageEnding::notFollowed) line += PagesJoinedLine(event.pages);
  return line;
}

std::string LogLineEnd(const ArticleSkipped& event) {
  return WordingGbk(Wording::skippedOpen) + Utf8ToGbk(Utf8OfPath(event.file.filename())) +
         WordingGbk(Wording::lineClose);
}

std::string LogLine(const ArticleNotRecorded& event) {
  return Utf8ToGbk(WordingFilled(Wording::notRecordedLog, {Utf8OfPath(event.file.filename()), event.reason}));
}

std::string LogLine(const RunRefused& event) {
  // The refusal's enum value is used as the index, so these wordings must stay in the same order
  // as the refusal enumerators.
  static constexpr Wording kLines[] = {Wording::refusedParentFolderLog, Wording::refusedStoreNotADatabaseLog,
                                       Wording::refusedStoreInUseLog,   Wording::refusedStoreNotWritableLog,
                                       Wording::refusedStoreNewerLog,   Wording::refusedStoreDamagedLog,
                                       Wording::refusedStoreForeignLog, Wording::refusedStoreLinkLog};
  return Utf8ToGbk(WordingFilled(kLines[static_cast<int>(event.refusal)], {Utf8OfPath(event.where)}) + "\r\n");
}

std::string LogLine(const CrawlDelayAsked& event) {
  // Whole seconds, then the leftover milliseconds padded to three digits by adding 1000 and
  // dropping the leading "1". For example, 1500 ms becomes "1.500", 1050 ms becomes "1.050", and
  // 2000 ms becomes "2".
  const auto seconds = [](std::chrono::milliseconds pause) {
    return std::to_string(pause.count() / 1000) +
           (pause.count() % 1000 == 0 ? "" : "." + std::to_string(pause.count() % 1000 + 1000).substr(1));
  };
  // When the applied pause is below the one asked for, the capped wording shows both values.
  if (event.applied < event.asked) {
    return Utf8ToGbk(
        WordingFilled(Wording::crawlDelayCappedLog, {event.host, seconds(event.asked), seconds(event.applied)}));
  }
  return Utf8ToGbk(WordingFilled(Wording::crawlDelayLog, {event.host, seconds(event.asked)}));
}

std::string LogLine(const LeftTemporaryFilesRemoved& event) {
  return Utf8ToGbk(WordingFilled(Wording::temporaryFilesRemovedLog, {std::to_string(event.count)}) + "\r\n");
}

std::string LogLineEnd(const ArticleFailed& event) {
  // Both endings close with a line break; the reason goes just before it.
  std::string line = event.reason.kind == ArticleFailureKind::fileNotWritten
                         ? WordingGbk(Wording::saveFailedOpen) + event.title + WordingGbk(Wording::lineClose)
                         : WordingGbk(Wording::collectFailed);
  // The last two bytes are taken as the CR LF, so the reason lands just before the line break in
  // either ending.
  line.insert(line.size() - 2, Utf8ToGbk(FailureText(event.reason, event.title)));
  return line;
}

std::string LogLine(const ListingPageFailed& event) {
  return Utf8ToGbk(WordingFilled(Wording::listingPageFailedLog, {GbkToUtf8(event.address), FailureText(event.reason)}));
}

std::string LogLine(const AddressSkipped& event) {
  // robotsUnread holds the failure that kept robots.txt from being read. Without it, the address
  // was disallowed by rules that were read.
  if (event.robotsUnread) {
    return Utf8ToGbk(
        WordingFilled(Wording::robotsUnreadSkippedLog, {GbkToUtf8(event.address), FailureText(*event.robotsUnread)}));
  }
  return Utf8ToGbk(WordingFilled(Wording::robotsSkippedLog, {GbkToUtf8(event.address)}));
}

std::string EarlyEndLines(const RunEnded& event) {
  std::string lines;
  // A page number of 0 means no listing page was found whose links were all saved already.
  if (event.allSavedPage != 0) {
    lines += WordingFilled(Wording::allSavedPageLog, {std::to_string(event.allSavedPage)});
  }
  if (event.limitReached) lines += WordingFilled(Wording::limitReachedLog, {std::to_string(event.saved)});
  // The lines are filled in UTF-8 and converted to GBK once, at the end.
  return Utf8ToGbk(lines);
}

std::string VerdictText(const RunEnded& event) {
  switch (event.verdict) {
    case RunVerdict::siteUnreachable:
      return WordingFilled(Wording::verdictSiteUnreachable, {FailureText(event.listingFailure)});
    case RunVerdict::everyListingPageFailed:
      return WordingFilled(Wording::verdictEveryListingPageFailed, {FailureText(event.listingFailure)});
    case RunVerdict::noArticleLinkFound:
      return std::string(WordingUtf8(Wording::verdictNoArticleLink));
    case RunVerdict::everythingRefusedByRobots:
      return std::string(WordingUtf8(Wording::verdictRefusedByRobots));
    case RunVerdict::robotsTxtUnread:
      return WordingFilled(Wording::verdictRobotsTxtUnread, {FailureText(event.listingFailure)});
    case RunVerdict::linksFound:
      break;
  }
  // linksFound, and any value not listed, gives an empty verdict.
  return {};
}

std::string LogLines(const RunEnded& event, const std::filesystem::path& folder) {
  // EarlyEndLines returns GBK, so it is converted back to UTF-8 to join the UTF-8 wordings, and
  // everything is converted to GBK once at the end.
  std::string lines = GbkToUtf8(EarlyEndLines(event));
  if (const std::string verdict = VerdictText(event); !verdict.empty()) {
    lines += WordingFilled(Wording::verdictLog, {verdict});
  }
  // With nothing skipped for robots.txt, this slot of the summary is filled with an empty text.
  const std::string robots = event.skippedForRobots > 0
                                 ? WordingFilled(Wording::robotsSkippedCount, {std::to_string(event.skippedForRobots)})
                                 : std::string();
  lines += WordingFilled(Wording::runSummaryLog, {std::to_string(event.saved), std::to_string(event.failed),
                                                  std::to_string(event.skipped), robots, Utf8OfPath(folder)});
  return Utf8ToGbk(lines);
}

void WindowRunLog::On(const RunStarted& event) {
  folder_ = event.outputFolder;
  // SetText rather than AppendText clears the previous run's log. An empty folder leaves the box
  // empty.
  window_.SetText(编辑框_综合记录, folder_.empty()
                                       ? std::string()
                                       : Utf8ToGbk(WordingFilled(Wording::runOutputFolderLog, {Utf8OfPath(folder_)})));
}

void WindowRunLog::On(const ListingPageStarted&) {}

void WindowRunLog::On(const ListingPageFailed& event) { window_.AppendText(编辑框_综合记录, LogLine(event)); }

void WindowRunLog::On(const AddressSkipped& event) { window_.AppendText(编辑框_综合记录, LogLine(event)); }

void WindowRunLog::On(const ArticleStarted& event) { window_.AppendText(编辑框_综合记录, LogLineStart(event)); }

void WindowRunLog::On(const ArticleSaved& event) {
  window_.AppendText(编辑框_综合记录, LogLineEnd(event));
  ++savedCount_;
  ShowCount();
}

void WindowRunLog::On(const ArticleNotRecorded& event) { window_.AppendText(编辑框_综合记录, LogLine(event)); }

void WindowRunLog::On(const ArticleSkipped& event) {
  window_.AppendText(编辑框_综合记录, LogLineEnd(event));
  ++skippedCount_;
  ShowCount();
}

void WindowRunLog::ShowCount() {
  // For example, 12 saved and 3 skipped gives "12", the articles unit, then the skipped wording
  // filled with 3.
  std::string caption = DecimalText(savedCount_) + WordingGbk(Wording::articlesUnit);
  if (skippedCount_ > 0)
    caption += Utf8ToGbk(WordingFilled(Wording::articlesSkippedUnit, {std::to_string(skippedCount_)}));
  window_.SetText(主窗口, caption);
}

void WindowRunLog::On(const RunRefused& event) { window_.AppendText(编辑框_综合记录, LogLine(event)); }
void WindowRunLog::On(const CrawlDelayAsked& event) { window_.AppendText(编辑框_综合记录, LogLine(event)); }

void WindowRunLog::On(const LeftTemporaryFilesRemoved& event) { window_.AppendText(编辑框_综合记录, LogLine(event)); }

void WindowRunLog::On(const ArticleFailed& event) { window_.AppendText(编辑框_综合记录, LogLineEnd(event)); }

void WindowRunLog::On(const RunEnded& event) {
  // A stopped run changes nothing. A finished run gets the summary lines. Any other ending still
  // marks the caption and restores the collect button's caption.
  if (event.ending == RunEnding::stopped) return;
  if (event.ending == RunEnding::finished) window_.AppendText(编辑框_综合记录, LogLines(event, folder_));
  // The ended mark is appended to the caption as it stands, after the article counts.
  window_.SetText(主窗口, window_.GetText(主窗口) + WordingGbk(Wording::ended));
  window_.SetText(按钮_采集, WordingGbk(Wording::startCaption));
}

#include "run/window_run_log.h"

#include "run/pages_joined_line.h"
#include "run/wordings.h"
#include "text/text_primitives.h"

using enum ControlId;

std::string LogLineStart(const ArticleStarted& event) { return WordingGbk(Wording::articleAddress) + event.address; }

std::string LogLineEnd(const ArticleSaved& event) {
  std::string line = WordingGbk(Wording::savedOpen) + event.title + WordingGbk(Wording::lineClose);
  if (event.pages.ending != NextPageEnding::notFollowed) line += PagesJoinedLine(event.pages);
  return line;
}

std::string LogLineEnd(const ArticleFailed& event) {
  if (event.reason.kind == ArticleFailureKind::fileNotWritten) {
    return WordingGbk(Wording::saveFailedOpen) + event.title + WordingGbk(Wording::lineClose);
  }
  return WordingGbk(Wording::collectFailed);
}

void WindowRunLog::On(const RunStarted&) { window_.SetText(编辑框_综合记录, ""); }

void WindowRunLog::On(const ListingPageStarted&) {}

void WindowRunLog::On(const ArticleStarted& event) { window_.AppendText(编辑框_综合记录, LogLineStart(event)); }

void WindowRunLog::On(const ArticleSaved& event) {
  window_.AppendText(编辑框_综合记录, LogLineEnd(event));
  ++savedCount_;
  window_.SetText(主窗口, DecimalText(savedCount_) + WordingGbk(Wording::articlesUnit));
}

void WindowRunLog::On(const ArticleFailed& event) { window_.AppendText(编辑框_综合记录, LogLineEnd(event)); }

void WindowRunLog::On(const RunEnded& event) {
  if (event.ending == RunEnding::stopped) return;
  window_.SetText(主窗口, window_.GetText(主窗口) + WordingGbk(Wording::ended));
  window_.SetText(按钮_采集, WordingGbk(Wording::startCaption));
}

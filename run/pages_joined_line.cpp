/*
 * Turns each way a next-page walk can end into its GBK wording. It fills the joined-pages log line
 * with the number of pages read and that wording.
 */
#include "run/pages_joined_line.h"

#include "run/wordings.h"
#include "text/gbk_codec.h"
#include "text/text_primitives.h"

std::string NextPageEndingText(NextPageEnding ending) {
  switch (ending) {
    case NextPageEnding::notFollowed:
    // A link that was not followed and a missing link read the same in the log.
    case NextPageEnding::noLink:
      return WordingGbk(Wording::nextPageNoLink);
    case NextPageEnding::alreadyVisited:
      return WordingGbk(Wording::nextPageVisited);
    case NextPageEnding::outsidePattern:
      return WordingGbk(Wording::nextPageOutside);
    case NextPageEnding::pageLimit:
      return Utf8ToGbk(WordingFilled(Wording::nextPageLimit, {std::to_string(kMaxArticlePages)}));
    case NextPageEnding::fetchFailed:
      return WordingGbk(Wording::nextPageFetchFailed);
    case NextPageEnding::stopped:
      return WordingGbk(Wording::nextPageStopped);
  }
  return {};
}

std::string PagesJoinedLine(const ArticlePages& pages) {
  // The ending's GBK text is turned back into UTF-8 to fill the UTF-8 wording, and the filled line
  // is then converted to GBK as a whole.
  return Utf8ToGbk(WordingFilled(Wording::pagesJoinedLog,
                                 {std::to_string(pages.read), GbkToUtf8(NextPageEndingText(pages.ending))}));
}

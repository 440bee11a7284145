#include "run/next_page_walk.h"

#include <set>

#include "address/address_resolution.h"
#include "pipeline/next_page_link.h"
#include "run/read_setting.h"
#include "run/step_operations.h"

JoinedBody CutAndJoinBody(WindowOperations& window, std::string_view address, std::string_view firstSource,
                          const NextPageFetch& fetchNext, StandInTable* standIns) {
  const std::string linkText = ReadSetting(window, Setting::bodyNextPage);
  JoinedBody joined;
  if (linkText.empty()) {
    joined.body = CutAndCleanBody(window, firstSource, standIns);
    return joined;
  }
  // The article's address as written and as a link to it reads.
  std::set<std::string> visited = {std::string(address), ResolvedAddress(address, address)};
  std::string pageAddress(address);  // of the page whose links are read
  std::vector<TextLink> links = FindTextLinks(firstSource, linkText);
  joined.body = CutAndCleanBody(window, WithoutLinks(firstSource, links), standIns);
  while (true) {
    if (links.empty() || links.front().href.empty()) {
      joined.pages.ending = NextPageEnding::noLink;
      break;
    }
    if (joined.pages.read >= kMaxArticlePages) {
      joined.pages.ending = NextPageEnding::pageLimit;
      break;
    }
    std::string next = NextPageAddress(pageAddress, links.front().href, ReadSetting(window, Setting::excludeLines),
                                       ReadSetting(window, Setting::includeLines));
    if (next.empty()) {
      joined.pages.ending = NextPageEnding::outsidePattern;
      break;
    }
    if (!visited.insert(next).second) {
      joined.pages.ending = NextPageEnding::alreadyVisited;
      break;
    }
    const std::optional<std::string> source = fetchNext(next);
    if (!source) {
      joined.pages.ending = NextPageEnding::stopped;
      break;
    }
    visited.insert(next);  // the address as the fetcher completed it
    pageAddress = next;
    links = FindTextLinks(*source, linkText);
    const std::string pageBody = CutAndCleanBody(window, WithoutLinks(*source, links), standIns);
    // A page that did not come, or came without the body's markers (an error
    // page), ends the article: what was read before it is kept.
    if (pageBody.empty()) {
      joined.pages.ending = NextPageEnding::fetchFailed;
      break;
    }
    if (!joined.body.empty()) joined.body += "\r\n";
    joined.body += pageBody;
    ++joined.pages.read;
  }
  return joined;
}

#include "run/collection_run.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "address/web_address.h"
#include "run/article_encoding.h"
#include "run/failure_reason.h"
#include "run/next_page_walk.h"
#include "run/pause_with_events.h"
#include "run/read_setting.h"
#include "run/robots_gate.h"
#include "run/step_operations.h"
#include "run/system_reason.h"
#include "run/window_run_log.h"
#include "store/article_file.h"
#include "store/desktop_folder.h"
#include "store/output_folder_session.h"
#include "text/gbk_codec.h"
#include "text/text_primitives.h"

namespace {

using enum ControlId;

// How the store records the run's end; a refused run has no store.
RecordedEnding RecordedEndingOf(const RunEnded& ended, bool stopMeansSignal) {
  if (ended.ending == RunEnding::stopped) return stopMeansSignal ? RecordedEnding::signal : RecordedEnding::stopped;
  return RecordedEnding::finished;
}

// Whether the page loop goes on with `pageNumber`: both bounds are inclusive,
// and a negative step counts down.
bool PageInRange(std::int32_t pageNumber, std::int32_t targetPage, std::int32_t pageStep) {
  return pageStep >= 0 ? pageNumber <= targetPage : pageNumber >= targetPage;
}

class CollectionRun {
 public:
  CollectionRun(WindowOperations& window, const std::atomic<bool>& stopFlag, StepResults& results,
                CollectionRunObserver& observer, const CollectionRunOptions& options)
      : window_(window),
        stopFlag_(stopFlag),
        results_(results),
        observer_(observer),
        options_(options),
        abort_(options.abort) {}

  void Run();

 private:
  bool Stopped() const { return stopFlag_.load(); }
  // Walks the page range; returns how it ended.
  RunEnding WalkPages();
  // Makes the output folder and takes it; false when the run is refused.
  bool TakeOutputFolder();
  // Each returns false when the run was stopped at one of its checkpoints.
  bool ProcessListingPage(std::int32_t pageNumber);
  bool ProcessArticle(const std::string& address);
  // Fetches, cuts, cleans and filters one article, writes its file and
  // reports it as saved or failed; or reports it skipped. False when it
  // fetched nothing.
  bool CollectArticle(const std::string& address);
  void Fail(const std::string& address, std::string title, ArticleFailure reason);
  // The listing page's source; nothing when it could not be read (reported)
  // or the run was stopped meanwhile.
  std::optional<std::string> ReadListingPage(std::int32_t pageNumber);
  // The pause after a request to `address`'s host; false when a stop cut it short.
  bool PauseAfterRequest(const std::string& address);
  RunVerdict Verdict() const;
  RunVerdict RefusedByRobots() const;
  // Logs `address` as kept out by robots.txt, and why when it could not be read.
  void SkipForRobots(const std::string& address);
  bool LimitReached() const { return options_.saveLimit > 0 && savedCount_ >= options_.saveLimit; }

  WindowOperations& window_;
  const std::atomic<bool>& stopFlag_;
  StepResults& results_;
  CollectionRunObserver& observer_;
  const CollectionRunOptions& options_;
  const FetchAbort* abort_;

  std::string urlTemplate_;   // as typed when the run started
  std::int32_t delayMs_ = 0;  // the least pause after every article and every listing page (delayMs)
  std::chrono::milliseconds longestCrawlDelay_{0};  // the most a robots.txt Crawl-delay may pause (longestCrawlDelay)
  std::set<std::string> crawlDelayHosts_;           // whose Crawl-delay the run has reported
  FetchOptions fetchOptions_;                       // the user agent setting and the abort
  std::optional<RobotsGate> robots_;
  bool skipSaved_ = false;
  FileEncoding fileEncoding_ = FileEncoding::gbk;
  std::filesystem::path outputFolder_;
  std::unique_ptr<OutputFolderSession> session_;
  // Of the article under way: 1 for the first link met; 0 for an article met
  // outside any listing, which keeps the position the store recorded.
  std::int64_t listingPosition_ = 0;
  LinkCharset listingCharset_ = LinkCharset::gbk;  // of the listing page whose links are under way
  std::int64_t savedCount_ = 0;
  std::int64_t failedCount_ = 0;
  std::int64_t listingPages_ = 0;
  std::int64_t listingPagesFailed_ = 0;      // not read: failed or disallowed
  std::int64_t listingPagesDisallowed_ = 0;  // of those, disallowed by robots.txt
  std::int64_t listingPagesAnswered_ = 0;    // of those, failed with an answer (an HTTP status)
  ArticleFailure lastListingFailure_;
  std::int64_t linksFound_ = 0;
  std::int64_t skippedCount_ = 0;
  std::int64_t skippedForRobots_ = 0;  // article links robots.txt disallows
  // Why robots.txt could not be read, when that kept an address out.
  std::optional<ArticleFailure> robotsUnread_;
  bool stopAtSavedPage_ = false;
  std::int32_t allSavedPage_ = 0;  // the listing page after which the run walked no further
};

void CollectionRun::Run() {
  const RunEnding ending = WalkPages();
  const RunVerdict verdict = ending == RunEnding::finished ? Verdict() : RunVerdict::linksFound;
  const bool listingFailed = verdict == RunVerdict::siteUnreachable || verdict == RunVerdict::everyListingPageFailed;
  const RunEnded ended{.saved = savedCount_,
                       .failed = failedCount_,
                       .skipped = skippedCount_,
                       .skippedForRobots = skippedForRobots_,
                       .ending = ending,
                       .verdict = verdict,
                       .listingFailure = listingFailed                            ? lastListingFailure_
                                         : verdict == RunVerdict::robotsTxtUnread ? *robotsUnread_
                                                                                  : ArticleFailure{},
                       .allSavedPage = allSavedPage_,
                       .limitReached = LimitReached()};
  // A run end the store could not note shows in its history as a run that
  // never ended; no file depends on it.
  if (session_)
    static_cast<void>(session_->RecordEnd(ended.saved, ended.failed, ended.skipped,
                                          RecordedEndingOf(ended, options_.stopMeansSignal)));
  session_.reset();  // the folder is free for another run once this one has ended
  observer_.On(ended);
}

RunVerdict CollectionRun::Verdict() const {
  if (listingPages_ > 0 && listingPagesFailed_ == listingPages_) {
    if (listingPagesDisallowed_ == listingPagesFailed_) return RefusedByRobots();
    // Disallowed pages aside, not one answer came: the site could not be reached.
    if (listingPagesAnswered_ == 0) return RunVerdict::siteUnreachable;
    return RunVerdict::everyListingPageFailed;
  }
  if (linksFound_ == 0) return RunVerdict::noArticleLinkFound;
  return skippedForRobots_ == linksFound_ ? RefusedByRobots() : RunVerdict::linksFound;
}

RunVerdict CollectionRun::RefusedByRobots() const {
  return robotsUnread_ ? RunVerdict::robotsTxtUnread : RunVerdict::everythingRefusedByRobots;
}

bool CollectionRun::PauseAfterRequest(const std::string& address) {
  using std::chrono::milliseconds;
  const milliseconds asked = robots_->CrawlDelay(address);
  // A robots.txt cannot stretch a run beyond the longest pause the user allows.
  const milliseconds crawlDelay = std::min(asked, longestCrawlDelay_);
  if (asked > milliseconds(0)) {
    const std::optional<WebAddress> host = ParseWebAddress(address);
    const std::string name = host ? host->Authority() : address;
    if (crawlDelayHosts_.insert(name).second) {
      observer_.On(CrawlDelayAsked{.host = name, .asked = asked, .applied = crawlDelay});
    }
  }
  const milliseconds pause = std::max(milliseconds(delayMs_), crawlDelay);
  // In slices, so that a stop ends a long pause soon while events are still served.
  constexpr milliseconds kSlice{100};
  for (milliseconds left = pause; left > milliseconds(0) && !Stopped(); left -= kSlice) {
    PauseWithEvents(static_cast<std::int32_t>(std::min(left, kSlice).count()));
  }
  return !Stopped();
}

bool CollectionRun::TakeOutputFolder() {
  if (options_.outputFolder.empty()) {
    const std::string folderText = ReadSetting(window_, Setting::outputFolder);
    if (HasParentFolderPart(folderText)) {
      observer_.On(RunStarted{});
      observer_.On(RunRefused{.refusal = RunRefusal::parentFolderPart, .where = GbkToUtf8(folderText, '_')});
      return false;
    }
    outputFolder_ = OutputFolderPath(DesktopFolder(), folderText);
  } else {
    outputFolder_ = options_.outputFolder;
  }
  observer_.On(RunStarted{.outputFolder = outputFolder_});
  if (!EnsureFolderExists(outputFolder_)) {
    observer_.On(RunRefused{.refusal = RunRefusal::storeNotWritable, .where = outputFolder_});
    return false;
  }
  Result<OutputFolderSession::Opening, StoreProblem> opening =
      OutputFolderSession::Open(outputFolder_, options_.rulesIdentity);
  if (!opening) {
    observer_.On(RunRefused{.refusal = RefusalOf(opening.Problem()), .where = outputFolder_ / kStateStoreName});
    return false;
  }
  session_ = std::move(opening->session);
  if (opening->temporaryFilesRemoved > 0) observer_.On(LeftTemporaryFilesRemoved{opening->temporaryFilesRemoved});
  return true;
}

RunEnding CollectionRun::WalkPages() {
  urlTemplate_ = ReadSetting(window_, Setting::urlTemplate);
  const std::int32_t targetPage = ToInt(ReadSetting(window_, Setting::targetPage));
  const std::int32_t startPage = ToInt(ReadSetting(window_, Setting::startPage));
  const std::int32_t pageStep = ToInt(ReadSetting(window_, Setting::pageStep));
  delayMs_ = ReadIntegerSetting(window_, Setting::delayMs);
  longestCrawlDelay_ = std::chrono::seconds(ReadIntegerSetting(window_, Setting::longestCrawlDelay));
  fetchOptions_.userAgent = ReadSetting(window_, Setting::userAgent);
  fetchOptions_.abort = abort_;
  robots_.emplace(IsSettingOn(window_, Setting::obeyRobots), fetchOptions_, options_.retryPolicy);
  if (!TakeOutputFolder()) return RunEnding::refused;
  skipSaved_ = IsSettingOn(window_, Setting::skipSaved);
  stopAtSavedPage_ = skipSaved_ && IsSettingOn(window_, Setting::stopAtSavedPage);
  fileEncoding_ = FileEncodingNamed(ReadSetting(window_, Setting::fileEncoding));

  if (!options_.singleArticle.empty()) {
    // One article met outside any listing: it has no listing position.
    linksFound_ = 1;
    return Stopped() || !ProcessArticle(options_.singleArticle) ? RunEnding::stopped : RunEnding::finished;
  }
  for (std::int32_t pageNumber = startPage; PageInRange(pageNumber, targetPage, pageStep);) {
    if (Stopped() || !ProcessListingPage(pageNumber)) return RunEnding::stopped;
    if (LimitReached() || allSavedPage_ != 0) break;
    if (!PauseAfterRequest(urlTemplate_)) return RunEnding::stopped;
    // A next number outside the 32-bit range lies beyond the target either way.
    const std::int64_t next = std::int64_t{pageNumber} + pageStep;
    if (next > std::numeric_limits<std::int32_t>::max() || next < std::numeric_limits<std::int32_t>::min()) break;
    pageNumber = static_cast<std::int32_t>(next);
  }
  return RunEnding::finished;
}

std::optional<std::string> CollectionRun::ReadListingPage(std::int32_t pageNumber) {
  ++listingPages_;
  std::string address = ListingPageAddress(urlTemplate_, DecimalText(pageNumber));
  if (!robots_->Allows(address)) {
    ++listingPagesFailed_;
    ++listingPagesDisallowed_;
    SkipForRobots(address);
    return std::nullopt;
  }
  FetchResult page = FetchWithRetries(address, fetchOptions_, options_.retryPolicy);
  // A fetch that a stop cut short read no page: the step results stay those
  // of the last page read, and the run ends here.
  if (Stopped()) return std::nullopt;
  if (!page.Succeeded()) {
    ++listingPagesFailed_;
    lastListingFailure_ = FetchFailure(page);
    if (lastListingFailure_.httpStatus != 0) ++listingPagesAnswered_;
    observer_.On(ListingPageFailed{.pageNumber = pageNumber, .address = address, .reason = lastListingFailure_});
    return std::nullopt;
  }
  listingCharset_ = page.charset;
  return std::move(page.body);
}

bool CollectionRun::ProcessListingPage(std::int32_t pageNumber) {
  observer_.On(ListingPageStarted{pageNumber});
  TextList links;
  {  // the page's own texts are released before its articles are fetched
    std::optional<std::string> pageSource = ReadListingPage(pageNumber);
    if (!pageSource) return !Stopped();
    results_.SetPageSource(*pageSource);

    std::string linkRegion = CutLinkRegion(window_, *pageSource);
    results_.SetLinkRegion(linkRegion);

    links = ExtractLinksOfRegion(window_, linkRegion);
    results_.SetLinkList(links);
  }
  linksFound_ += static_cast<std::int64_t>(links.size());

  const std::int64_t skippedBefore = skippedCount_;
  for (const std::string& address : links) {
    ++listingPosition_;
    if (!ProcessArticle(address)) return false;
    if (LimitReached()) return true;
  }
  // A page of links all saved before: the pages after it are older still.
  if (stopAtSavedPage_ && !links.empty() && skippedCount_ - skippedBefore == static_cast<std::int64_t>(links.size())) {
    allSavedPage_ = pageNumber;
  }
  return true;
}

void CollectionRun::SkipForRobots(const std::string& address) {
  AddressSkipped skipped{.address = address, .robotsUnread = robots_->UnreadReason(address)};
  if (skipped.robotsUnread) robotsUnread_ = skipped.robotsUnread;
  observer_.On(skipped);
}

bool CollectionRun::ProcessArticle(const std::string& address) {
  if (Stopped()) return false;
  if (!robots_->Allows(address)) {
    ++skippedForRobots_;
    SkipForRobots(address);
    return !Stopped();
  }
  if (!CollectArticle(address)) return !Stopped();
  return PauseAfterRequest(address);
}

bool CollectionRun::CollectArticle(const std::string& address) {
  observer_.On(ArticleStarted{address});
  if (skipSaved_) {
    if (std::optional<std::filesystem::path> file = session_->SavedFile(address)) {
      // Only where the run met the link: a position the store could not note is corrected by the next run.
      static_cast<void>(session_->RecordSkipped(address, listingPosition_));
      ++skippedCount_;
      observer_.On(ArticleSkipped{.address = address, .file = std::move(*file)});
      return false;
    }
  }

  std::string fetchedAddress = address;  // the fetcher may complete it
  // The characters GBK lacks travel through cutting and cleaning as stand-ins,
  // so that a UTF-8 file can hold them and a GBK file can count them.
  StandInTable standIns;
  FetchOptions articleFetch = fetchOptions_;
  articleFetch.standIns = &standIns;
  articleFetch.linkPageCharset = listingCharset_;
  const FetchResult page = FetchWithRetries(fetchedAddress, articleFetch, options_.retryPolicy);
  // Its next-page links are requested as its own charset has them.
  articleFetch.linkPageCharset = page.charset;
  // An error page is never collected, whatever its markers would cut out of it.
  if (!page.Succeeded()) {
    Fail(address, {}, FetchFailure(page));
    return true;
  }
  const std::string title = CutAndCleanTitle(window_, page.body, &standIns);
  JoinedBody joined = CutAndJoinBody(
      window_, fetchedAddress, page.body,
      [this, &articleFetch](std::string& next) -> std::optional<std::string> {
        // Each further page follows the run's usual pause and robots.txt, and
        // shares the article's stand-ins; an error page is never joined, so
        // the article ends before it.
        if (!PauseAfterRequest(next)) return std::nullopt;
        if (!robots_->Allows(next)) return std::string();
        FetchResult nextPage = FetchWithRetries(next, articleFetch, options_.retryPolicy);
        if (Stopped()) return std::nullopt;
        return nextPage.Succeeded() ? std::move(nextPage.body) : std::string();
      },
      &standIns);
  const std::string body = FilterBody(window_, std::move(joined.body)).filtered;
  EncodedArticle article = EncodeArticle(title, body, standIns, fileEncoding_);

  if (title.empty() || body.empty()) {
    Fail(address, std::move(article.title),
         {.kind = ArticleFailureKind::titleOrBodyNotFound, .tries = page.tries, .detail = {}});
    return true;
  }
  // The file first: only an article that is on disk is reported as saved.
  Result<OutputFolderSession::SavedArticle, std::error_code> saved =
      session_->Save(address, article.title, article.fileBytes, listingPosition_, fileEncoding_);
  if (!saved) {
    Fail(address, std::move(article.title),
         {.kind = ArticleFailureKind::fileNotWritten, .tries = page.tries, .detail = SystemReason(saved.Problem())});
    return true;
  }
  ++savedCount_;
  observer_.On(ArticleSaved{.address = address,
                            .title = std::move(article.title),
                            .file = saved->file,
                            .tries = page.tries,
                            .lostCharacters = article.lostCharacters,
                            .pages = joined.pages});
  if (saved->notRecorded) {
    observer_.On(ArticleNotRecorded{.address = address, .file = saved->file, .reason = *saved->notRecorded});
  }
  return true;
}

void CollectionRun::Fail(const std::string& address, std::string title, ArticleFailure reason) {
  ++failedCount_;
  // A failure the store could not note leaves the article as the store knew
  // it: never saved, or saved with its file, which a later run keeps.
  static_cast<void>(session_->RecordFailed(address, listingPosition_, FailureText(reason, title)));
  observer_.On(ArticleFailed{.address = address, .title = std::move(title), .reason = std::move(reason)});
}

}  // namespace

void RunCollection(WindowOperations& window, const std::atomic<bool>& stopFlag, StepResults& results,
                   CollectionRunObserver& observer, const CollectionRunOptions& options) {
  CollectionRun(window, stopFlag, results, observer, options).Run();
}

void RunCollection(WindowOperations& window, const std::atomic<bool>& stopFlag, StepResults& results,
                   const FetchAbort* abort) {
  WindowRunLog log(window);
  CollectionRunOptions options;
  options.abort = abort;
  RunCollection(window, stopFlag, results, log, options);
}

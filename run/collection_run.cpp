#include "run/collection_run.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "run/article_file.h"
#include "run/desktop_folder.h"
#include "run/output_folder_session.h"
#include "run/pause_with_events.h"
#include "run/read_setting.h"
#include "run/step_operations.h"
#include "run/window_run_log.h"
#include "text/gbk_codec.h"
#include "text/text_primitives.h"

namespace {

using enum ControlId;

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
  void Fail(const std::string& address, std::string title, ArticleFailureKind kind);

  WindowOperations& window_;
  const std::atomic<bool>& stopFlag_;
  StepResults& results_;
  CollectionRunObserver& observer_;
  const CollectionRunOptions& options_;
  const FetchAbort* abort_;

  std::string urlTemplate_;   // as typed when the run started
  std::int32_t delayMs_ = 0;  // the pause after every article and every listing page (delayMs)
  bool skipSaved_ = false;
  std::filesystem::path outputFolder_;
  std::unique_ptr<OutputFolderSession> session_;
  std::int64_t listingPosition_ = 0;  // of the article under way: 1 for the first link met
  std::int64_t savedCount_ = 0;
  std::int64_t failedCount_ = 0;
  std::int64_t skippedCount_ = 0;
};

void CollectionRun::Run() {
  observer_.On(RunStarted{});
  const RunEnding ending = WalkPages();
  const RunEnded ended{.saved = savedCount_, .failed = failedCount_, .skipped = skippedCount_, .ending = ending};
  if (session_) session_->RecordEnd(ended, options_.stopMeansSignal);
  session_.reset();  // the folder is free for another run once this one has ended
  observer_.On(ended);
}

bool CollectionRun::TakeOutputFolder() {
  if (options_.outputFolder.empty()) {
    const std::string folderText = ReadSetting(window_, Setting::outputFolder);
    if (HasParentFolderPart(folderText)) {
      observer_.On(RunRefused{.refusal = RunRefusal::parentFolderPart, .where = GbkToUtf8(folderText, '_')});
      return false;
    }
    outputFolder_ = OutputFolderPath(DesktopFolder(), folderText);
  } else {
    outputFolder_ = options_.outputFolder;
  }
  if (!EnsureFolderExists(outputFolder_)) {
    observer_.On(RunRefused{.refusal = RunRefusal::storeNotWritable, .where = outputFolder_});
    return false;
  }
  OutputFolderSession::Opening opening = OutputFolderSession::Open(outputFolder_, options_.rulesIdentity);
  if (!opening.session) {
    observer_.On(RunRefused{.refusal = opening.refusal, .where = opening.where});
    return false;
  }
  session_ = std::move(opening.session);
  if (opening.temporaryFilesRemoved > 0) observer_.On(LeftTemporaryFilesRemoved{opening.temporaryFilesRemoved});
  return true;
}

RunEnding CollectionRun::WalkPages() {
  urlTemplate_ = ReadSetting(window_, Setting::urlTemplate);
  const std::int32_t targetPage = ToInt(ReadSetting(window_, Setting::targetPage));
  const std::int32_t startPage = ToInt(ReadSetting(window_, Setting::startPage));
  const std::int32_t pageStep = ToInt(ReadSetting(window_, Setting::pageStep));
  delayMs_ = ReadIntegerSetting(window_, Setting::delayMs);
  if (!TakeOutputFolder()) return RunEnding::refused;
  skipSaved_ = IsSettingOn(window_, Setting::skipSaved);

  for (std::int32_t pageNumber = startPage; PageInRange(pageNumber, targetPage, pageStep);) {
    if (Stopped() || !ProcessListingPage(pageNumber)) return RunEnding::stopped;
    PauseWithEvents(delayMs_);
    if (Stopped()) return RunEnding::stopped;
    // A next number outside the 32-bit range lies beyond the target either way.
    const std::int64_t next = std::int64_t{pageNumber} + pageStep;
    if (next > std::numeric_limits<std::int32_t>::max() || next < std::numeric_limits<std::int32_t>::min()) break;
    pageNumber = static_cast<std::int32_t>(next);
  }
  return RunEnding::finished;
}

bool CollectionRun::ProcessListingPage(std::int32_t pageNumber) {
  observer_.On(ListingPageStarted{pageNumber});
  TextList links;
  {  // the page's own texts are released before its articles are fetched
    std::string address = ListingPageAddress(urlTemplate_, DecimalText(pageNumber));
    std::string pageSource = FetchStepPage(address, abort_);
    // A fetch that a stop cut short read no page: the step results stay those
    // of the last page read, and the run ends here.
    if (pageSource.empty() && Stopped()) return false;
    results_.SetPageSource(pageSource);

    std::string linkRegion = CutLinkRegion(window_, pageSource);
    results_.SetLinkRegion(linkRegion);

    links = ExtractLinksOfRegion(window_, linkRegion);
    results_.SetLinkList(links);
  }

  for (const std::string& address : links) {
    if (!ProcessArticle(address)) return false;
  }
  return true;
}

bool CollectionRun::ProcessArticle(const std::string& address) {
  if (Stopped()) return false;
  ++listingPosition_;
  if (CollectArticle(address)) PauseWithEvents(delayMs_);
  return !Stopped();
}

bool CollectionRun::CollectArticle(const std::string& address) {
  observer_.On(ArticleStarted{address});
  if (skipSaved_) {
    if (std::optional<std::filesystem::path> file = session_->SavedFile(address)) {
      session_->RecordSkipped(address, listingPosition_);
      ++skippedCount_;
      observer_.On(ArticleSkipped{.address = address, .file = std::move(*file)});
      return false;
    }
  }

  std::string fetchedAddress = address;  // the fetcher may complete it
  const std::string articleSource = FetchStepPage(fetchedAddress, abort_);
  std::string title = CutAndCleanTitle(window_, articleSource);
  const std::string body = FilterBody(window_, CutAndCleanBody(window_, articleSource)).filtered;

  if (title.empty() || body.empty()) {
    Fail(address, std::move(title),
         articleSource.empty() ? ArticleFailureKind::fetchFailed : ArticleFailureKind::titleOrBodyNotFound);
    return true;
  }
  // The file first: only an article that is on disk is reported as saved.
  std::optional<std::filesystem::path> file = session_->Save(address, title, body, listingPosition_);
  if (!file) {
    Fail(address, std::move(title), ArticleFailureKind::fileNotWritten);
    return true;
  }
  ++savedCount_;
  observer_.On(ArticleSaved{.address = address, .title = std::move(title), .file = std::move(*file)});
  return true;
}

void CollectionRun::Fail(const std::string& address, std::string title, ArticleFailureKind kind) {
  ++failedCount_;
  session_->RecordFailed(address, listingPosition_);
  ArticleFailure reason;
  reason.kind = kind;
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

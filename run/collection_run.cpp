#include "run/collection_run.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "core/text_primitives.h"
#include "run/article_file.h"
#include "run/desktop_folder.h"
#include "run/pause_with_events.h"
#include "run/step_operations.h"
#include "services/gbk_codec.h"

namespace {

using enum ControlId;

// The pause after every article and every listing page.
constexpr std::int32_t kPauseMs = 5;

// The run's own texts, in GBK.
struct RunTexts {
  std::string articleAddress = Utf8ToGbk("文章地址：");
  std::string savedOpen = Utf8ToGbk(" 【采集成功：");
  std::string saveFailedOpen = Utf8ToGbk(" 【保存失败：");
  std::string lineClose = Utf8ToGbk("】\r\n");
  std::string collectFailed = Utf8ToGbk(" 【采集失败】\r\n");
  std::string articlesUnit = Utf8ToGbk(" 篇");
  std::string ended = Utf8ToGbk(" 【结束】");
  std::string startCaption = Utf8ToGbk("开始采集");
};

const RunTexts& Texts() {
  static const RunTexts texts;
  return texts;
}

// The output folder inside the desktop folder. The text is taken as a path
// below the desktop: leading separators do not make it absolute.
std::filesystem::path OutputFolderPath(std::string_view folderText) {
  std::string relative = GbkToUtf8(folderText, '_');
  relative.erase(0, relative.find_first_not_of('/'));
  const std::filesystem::path desktop = DesktopFolder();
  return relative.empty() ? desktop : desktop / relative;
}

// Whether the page loop goes on with `pageNumber`: both bounds are inclusive,
// and a negative step counts down.
bool PageInRange(std::int32_t pageNumber, std::int32_t targetPage, std::int32_t pageStep) {
  return pageStep >= 0 ? pageNumber <= targetPage : pageNumber >= targetPage;
}

class CollectionRun {
 public:
  CollectionRun(WindowOperations& window, const std::atomic<bool>& stopFlag, StepResults& results,
                const FetchAbort* abort)
      : window_(window), stopFlag_(stopFlag), results_(results), abort_(abort) {}

  void Run();

 private:
  bool Stopped() const { return stopFlag_.load(); }
  // Each returns false when the run was stopped at one of its checkpoints.
  bool ProcessListingPage(std::int32_t pageNumber);
  bool ProcessArticle(const std::string& address);
  // Fetches, cuts, cleans and filters one article and appends the end of its
  // log line; counts it when its file was written.
  void CollectArticle(std::string address);

  WindowOperations& window_;
  const std::atomic<bool>& stopFlag_;
  StepResults& results_;
  const FetchAbort* abort_;

  std::string urlTemplate_;
  std::filesystem::path outputFolder_;
  std::int64_t savedCount_ = 0;
};

void CollectionRun::Run() {
  window_.SetText(编辑框_综合记录, "");
  urlTemplate_ = TrimUrlTemplate(window_.GetText(编辑框_翻页地址));
  const std::int32_t targetPage = ToInt(window_.GetText(编辑框_目标页号));
  const std::int32_t startPage = ToInt(window_.GetText(编辑框_起始页号));
  const std::int32_t pageStep = ToInt(window_.GetText(编辑框_递增数值));
  outputFolder_ = OutputFolderPath(window_.GetText(编辑框_输出目录));
  EnsureFolderExists(outputFolder_);

  for (std::int32_t pageNumber = startPage; PageInRange(pageNumber, targetPage, pageStep);) {
    if (Stopped() || !ProcessListingPage(pageNumber)) return;
    PauseWithEvents(kPauseMs);
    if (Stopped()) return;
    // A next number outside the 32-bit range lies beyond the target either way.
    const std::int64_t next = std::int64_t{pageNumber} + pageStep;
    if (next > std::numeric_limits<std::int32_t>::max() || next < std::numeric_limits<std::int32_t>::min()) break;
    pageNumber = static_cast<std::int32_t>(next);
  }

  window_.SetText(主窗口, window_.GetText(主窗口) + Texts().ended);
  window_.SetText(按钮_采集, Texts().startCaption);
}

bool CollectionRun::ProcessListingPage(std::int32_t pageNumber) {
  TextList links;
  {  // the page's own texts are released before its articles are fetched
    std::string address = BuildPageAddress(urlTemplate_, DecimalText(pageNumber));
    std::string pageSource = FetchPage(address, kFetchTimeLimitMs, abort_);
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
  CollectArticle(address);
  PauseWithEvents(kPauseMs);
  return !Stopped();
}

void CollectionRun::CollectArticle(std::string address) {
  const RunTexts& texts = Texts();
  window_.AppendText(编辑框_综合记录, texts.articleAddress + address);

  const std::string articleSource = FetchPage(address, kFetchTimeLimitMs, abort_);
  const std::string title = CutTitle(window_, articleSource);
  std::string body = CutBody(window_, articleSource);
  body = FilterBody(window_, body);

  if (title.empty() || body.empty()) {
    window_.AppendText(编辑框_综合记录, texts.collectFailed);
    return;
  }
  // The file first: only an article that is on disk is reported as saved.
  if (!WriteArticleFile(outputFolder_, title, body)) {
    window_.AppendText(编辑框_综合记录, texts.saveFailedOpen + title + texts.lineClose);
    return;
  }
  window_.AppendText(编辑框_综合记录, texts.savedOpen + title + texts.lineClose);
  ++savedCount_;
  window_.SetText(主窗口, DecimalText(savedCount_) + texts.articlesUnit);
}

}  // namespace

void RunCollection(WindowOperations& window, const std::atomic<bool>& stopFlag, StepResults& results,
                   const FetchAbort* abort) {
  CollectionRun(window, stopFlag, results, abort).Run();
}

#include "collector/collect_command.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "book/make_book.h"
#include "collector/error_message.h"
#include "collector/run_report.h"
#include "collector/signal_stop.h"
#include "collector/terminal_text.h"
#include "collector/worker_thread.h"
#include "qt_utf8/qt_path.h"
#include "run/collection_run.h"
#include "run/system_reason.h"
#include "run/wordings.h"
#include "store/article_file.h"
#include "store/desktop_folder.h"
#include "text/gbk_codec.h"
#include "text/utf8_path.h"

namespace {

using enum ControlId;

// Hands each event of the run on the worker to `target` on the main thread.
class OnMainThread final : public CollectionRunObserver {
 public:
  explicit OnMainThread(CollectionRunObserver& target) : target_(target) {}

  void On(const RunStarted& event) override { Post(event); }
  void On(const ListingPageStarted& event) override { Post(event); }
  void On(const ListingPageFailed& event) override { Post(event); }
  void On(const AddressSkipped& event) override { Post(event); }
  void On(const ArticleStarted& event) override { Post(event); }
  void On(const ArticleSaved& event) override { Post(event); }
  void On(const ArticleNotRecorded& event) override { Post(event); }
  void On(const ArticleFailed& event) override { Post(event); }
  void On(const RunEnded& event) override { Post(event); }
  void On(const ArticleSkipped& event) override { Post(event); }
  void On(const RunRefused& event) override { Post(event); }
  void On(const LeftTemporaryFilesRemoved& event) override { Post(event); }
  void On(const CrawlDelayAsked& event) override { Post(event); }

 private:
  template <typename Event>
  void Post(const Event& event) {
    PostToMain([&target = target_, event] { target.On(event); });
  }

  CollectionRunObserver& target_;
};

void PrintMessage(const std::string& utf8) {
  const std::string line = EscapeControls(utf8) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// Writes the book of every article the folder's store records, in `order`
// (the bookOrder setting), and names in the log each recorded article it leaves out. False when
// a book file could not be written.
bool WriteBookOf(const CollectArguments& arguments, const std::filesystem::path& folder, BookOrder order) {
  const auto print = [&arguments](const std::string& line) {
    if (!arguments.rules.quiet) std::printf("%s\n", EscapeControls(line).c_str());
  };
  const MadeBook book = MakeBook(folder, arguments.bookName.toStdString(), order);
  for (const std::string& line : book.leftOutLines) print(line);
  if (!book.outcome) {
    PrintError(book.outcome.Problem());
    return false;
  }
  print(*book.outcome);
  std::fflush(stdout);
  return true;
}

// The output folder the run writes to, made if missing; empty when it cannot be
// made. Named on standard error before the run starts (unless quiet), with a
// note, even when quiet, when there is no desktop folder to put it below.
std::filesystem::path MakeOutputFolder(const CollectArguments& arguments, MemoryWindow& window) {
  std::filesystem::path folder;
  if (arguments.outputFolder.isEmpty()) {
    const std::filesystem::path desktop = DesktopFolder();
    if (!HasDesktopFolder()) {
      PrintMessage(
          WordingFilled(Wording::collectorNoDesktopFolder, {Utf8OfPath(DesktopFolderWanted()), Utf8OfPath(desktop)}));
    }
    folder = OutputFolderPath(desktop, window.Text(编辑框_输出目录));
  } else {
    folder = std::filesystem::absolute(PathFromQString(arguments.outputFolder));
  }
  if (const Result<void, std::error_code> made = EnsureFolderExists(folder); !made) {
    PrintError(
        WordingFilled(Wording::collectorOutputFolderNotMade, {Utf8OfPath(folder), SystemReason(made.Problem())}));
    return {};
  }
  if (!arguments.rules.quiet) PrintMessage(WordingFilled(Wording::collectorOutputFolder, {Utf8OfPath(folder)}));
  return folder;
}

// What the folder's store records as the run's rules: the file's SHA-256.
std::string RulesIdentity(const RulesFileArguments& arguments) {
  QFile file(arguments.rulesPath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex().toStdString();
}

}  // namespace

ExitStatus Collect(const CollectArguments& arguments, MemoryWindow& window) {
  CollectionRunOptions options;
  options.outputFolder = MakeOutputFolder(arguments, window);
  if (options.outputFolder.empty()) return ExitStatus::outputFolderNotMade;
  options.rulesIdentity = RulesIdentity(arguments.rules);
  options.stopMeansSignal = true;
  if (arguments.newOnly) window.SetKeptSetting(Setting::skipSaved, "1");
  options.saveLimit = arguments.limit;
  options.singleArticle = Utf8ToGbk(arguments.articleAddress.toStdString());

  std::FILE* progress = isatty(STDERR_FILENO) ? stderr : nullptr;
  RunReport report(stdout, progress, arguments.rules.quiet, GbkToUtf8(window.Text(编辑框_目标页号)));
  Stopping stopping;
  const std::unique_ptr<StopSignals> stopSignals =
      WatchSignals(stopping, [&report](std::string_view notice) { report.Notice(notice); });
  options.abort = &stopping.fetchAbort;
  window.recordCalls = false;  // the run only reads its settings from the window
  QTimer clock;
  QObject::connect(&clock, &QTimer::timeout, &clock, [&report] { report.Tick(); });
  if (progress != nullptr) clock.start(1000);

  StepResults results;
  OnMainThread onMainThread(report);
  RunOnWorker([&] { RunCollection(window, stopping.flag, results, onMainThread, options); });
  report.Finish();
  if (report.Refusal()) return ExitStatus::storeUnusable;
  if (report.Stopped()) return ExitStatus::stoppedBySignal;
  if (report.CollectedNothing()) return ExitStatus::nothingCollected;
  const bool bookWritten = arguments.bookName.isEmpty() || WriteBookOf(arguments, options.outputFolder,
                                                                       BookOrderNamed(window.Kept(Setting::bookOrder)));
  const RunFigures& figures = report.Figures();
  if (figures.notRecorded > 0) return ExitStatus::someNotRecorded;
  return figures.failed > 0 || !bookWritten ? ExitStatus::someNotSaved : ExitStatus::allSaved;
}

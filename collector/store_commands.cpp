#include "collector/store_commands.h"

#include <QString>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "collector/error_message.h"
#include "collector/run_report.h"
#include "collector/terminal_text.h"
#include "qt_utf8/qt_path.h"
#include "qt_utf8/utf8_qstring.h"
#include "rules/json_text.h"
#include "run/window_run_log.h"
#include "run/wordings.h"
#include "store/state_store.h"
#include "text/ascii.h"
#include "text/gbk_codec.h"
#include "text/utf8_path.h"

namespace {

std::filesystem::path StoreFolder(const QString& folder) { return PathFromQString(folder); }

// The message for a store that cannot be read; the status says it is the store.
ExitStatus Unreadable(const std::filesystem::path& folder, StoreProblem problem) {
  const std::filesystem::path store = folder / kStateStoreName;
  if (problem == StoreProblem::missing) {
    PrintError(WordingFilled(Wording::collectorStoreMissing, {Utf8OfPath(store)}));
  } else {
    std::string message = LogTextForTerminal(LogLine(RunRefused{.refusal = RefusalOf(problem), .where = store}));
    while (message.ends_with('\n')) message.pop_back();
    PrintError(message);
  }
  return ExitStatus::storeUnusable;
}

std::string_view EndingText(const RecordedRun& run) {
  if (!run.ending) return WordingUtf8(Wording::runEndingNever);
  switch (*run.ending) {
    case RecordedEnding::finished:
      return WordingUtf8(Wording::runEndingFinished);
    case RecordedEnding::stopped:
      return WordingUtf8(Wording::runEndingStopped);
    case RecordedEnding::signal:
      return WordingUtf8(Wording::runEndingSignal);
  }
  return WordingUtf8(Wording::runEndingNever);
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string JsonString(std::string_view utf8) { return JsonText(QStringFromUtf8(utf8)); }

// Every line goes out as every text for the terminal does: what a page put in
// a title or an address reaches it as no control character.
void Print(const std::string& line) {
  const std::string shown = EscapeControls(line);
  std::fwrite(shown.data(), 1, shown.size(), stdout);
}

}  // namespace

ExitStatus PrintHistory(const HistoryArguments& arguments) {
  const std::filesystem::path folder = StoreFolder(arguments.storeFolder);
  const Result<std::vector<RecordedRun>, StoreProblem> runs = RecordedRuns(folder);
  if (!runs) return Unreadable(folder, runs.Problem());
  for (const RecordedRun& run : *runs) {
    Print(WordingFilled(Wording::collectorHistoryLine,
                        {run.started, run.ended.empty() ? "-" : run.ended, EndingText(run), std::to_string(run.saved),
                         std::to_string(run.failed), std::to_string(run.skipped), run.rules}) +
          "\n");
  }
  return ExitStatus::allSaved;
}

ExitStatus ExportArticles(const ExportArguments& arguments) {
  const std::filesystem::path folder = StoreFolder(arguments.storeFolder);
  const Result<std::vector<RecordedArticle>, StoreProblem> articles = RecordedArticles(folder);
  if (!articles) return Unreadable(folder, articles.Problem());
  const bool csv = arguments.format == ExportFormat::csv;
  if (csv) Print("url,title,file,body_sha256,first_saved,last_saved,last_status,listing_position\n");
  for (const RecordedArticle& a : *articles) {
    const std::string position = std::to_string(a.listingPosition);
    const std::string_view status = ColumnText(kArticleStatusTexts, a.lastStatus);
    if (csv) {
      Print(CsvField(GbkToUtf8(a.url)) + "," + CsvField(a.title) + "," + CsvField(a.file) + "," + a.bodySha256 + "," +
            a.firstSaved + "," + a.lastSaved + "," + std::string(status) + "," + position + "\n");
    } else {
      Print("{\"url\":" + JsonString(GbkToUtf8(a.url)) + ",\"title\":" + JsonString(a.title) +
            ",\"file\":" + JsonString(a.file) + ",\"body_sha256\":" + JsonString(a.bodySha256) +
            ",\"first_saved\":" + JsonString(a.firstSaved) + ",\"last_saved\":" + JsonString(a.lastSaved) +
            ",\"last_status\":" + JsonString(status) + ",\"listing_position\":" + position + "}\n");
    }
  }
  return ExitStatus::allSaved;
}

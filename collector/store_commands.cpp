#include "collector/store_commands.h"

#include <QDateTime>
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

// A cell a spreadsheet shows as the text it is: one that would start a formula
// (=, +, -, @, a tab or a carriage return first) gets an apostrophe in front,
// which spreadsheets take as "text follows" and do not show.
std::string CsvField(std::string_view text) {
  std::string cell = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos
                         ? "'" + std::string(text)
                         : std::string(text);
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (const char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// What spreadsheet programs need to read a CSV file as UTF-8.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// A time the store recorded (UTC, ISO 8601) in local time with its offset
// from UTC; a text that is no such time as it is.
std::string LocalTime(const std::string& utc) {
  const QDateTime time = QDateTime::fromString(QString::fromStdString(utc), Qt::ISODate);
  if (!time.isValid()) return utc;
  const QDateTime local = time.toLocalTime();
  const int offsetMinutes = local.offsetFromUtc() / 60;
  const int absolute = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  return (local.toString(u"yyyy-MM-ddTHH:mm:ss") + (offsetMinutes < 0 ? u'-' : u'+') +
          QString::asprintf("%02d:%02d", absolute / 60, absolute % 60))
      .toStdString();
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
    Print(
        WordingFilled(Wording::collectorHistoryLine,
                      {LocalTime(run.started), run.ended.empty() ? "-" : LocalTime(run.ended), EndingText(run),
                       std::to_string(run.saved), std::to_string(run.failed), std::to_string(run.skipped), run.rules}) +
        "\n");
  }
  return ExitStatus::allSaved;
}

ExitStatus ExportArticles(const ExportArguments& arguments) {
  const std::filesystem::path folder = StoreFolder(arguments.storeFolder);
  const Result<std::vector<RecordedArticle>, StoreProblem> articles = RecordedArticles(folder);
  if (!articles) return Unreadable(folder, articles.Problem());
  const bool csv = arguments.format == ExportFormat::csv;
  if (csv) {
    Print(std::string(kUtf8ByteOrderMark) +
          "url,title,file,body_sha256,first_saved,last_saved,last_status,listing_position,failure\n");
  }
  for (const RecordedArticle& a : *articles) {
    const std::string position = std::to_string(a.listingPosition);
    const std::string_view status = ColumnText(kArticleStatusTexts, a.lastStatus);
    if (csv) {
      Print(CsvField(GbkToUtf8(a.url)) + "," + CsvField(a.title) + "," + CsvField(a.file) + "," + a.bodySha256 + "," +
            a.firstSaved + "," + a.lastSaved + "," + std::string(status) + "," + position + "," + CsvField(a.failure) +
            "\n");
    } else {
      Print("{\"url\":" + JsonString(GbkToUtf8(a.url)) + ",\"title\":" + JsonString(a.title) +
            ",\"file\":" + JsonString(a.file) + ",\"body_sha256\":" + JsonString(a.bodySha256) +
            ",\"first_saved\":" + JsonString(a.firstSaved) + ",\"last_saved\":" + JsonString(a.lastSaved) +
            ",\"last_status\":" + JsonString(status) + ",\"listing_position\":" + position +
            ",\"failure\":" + JsonString(a.failure) + "}\n");
    }
  }
  return ExitStatus::allSaved;
}

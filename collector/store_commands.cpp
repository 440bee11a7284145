#include "collector/store_commands.h"

#include <QFile>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "collector/error_message.h"
#include "run/run_report.h"
#include "run/state_store.h"
#include "run/window_run_log.h"
#include "run/wordings.h"
#include "text/ascii.h"
#include "text/gbk_codec.h"

namespace {

std::filesystem::path StoreFolder(const Arguments& arguments) {
  return QFile::encodeName(arguments.storeFolder).toStdString();
}

// The message for a store that cannot be read; the status says it is the store.
ExitStatus Unreadable(const std::filesystem::path& folder, StoreProblem problem) {
  const std::filesystem::path store = folder / kStateStoreName;
  if (problem == StoreProblem::missing) {
    PrintError(WordingFilled(Wording::collectorStoreMissing, {store.string()}));
  } else {
    static constexpr RunRefusal kRefusals[] = {RunRefusal::storeNotWritable, RunRefusal::storeNotADatabase,
                                               RunRefusal::storeInUse, RunRefusal::storeNotWritable,
                                               RunRefusal::storeNewerVersion};
    const RunRefusal refusal = kRefusals[static_cast<int>(problem)];
    std::string message = LogTextForTerminal(LogLine(RunRefused{.refusal = refusal, .where = store}));
    while (message.ends_with('\n')) message.pop_back();
    PrintError(message);
  }
  return ExitStatus::storeUnusable;
}

std::string_view EndingText(const RecordedRun& run) {
  if (run.ending == "finished") return WordingUtf8(Wording::runEndingFinished);
  if (run.ending == "stopped") return WordingUtf8(Wording::runEndingStopped);
  if (run.ending == "signal") return WordingUtf8(Wording::runEndingSignal);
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

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      json += "\\u00";
      AppendHexByte(json, byte, HexCase::kLower);
    } else {
      json += c;
    }
  }
  return json + "\"";
}

void Print(const std::string& line) { std::fwrite(line.data(), 1, line.size(), stdout); }

}  // namespace

ExitStatus PrintHistory(const Arguments& arguments) {
  const std::filesystem::path folder = StoreFolder(arguments);
  const auto reading = RecordedRuns(folder);
  if (reading.problem != StoreProblem::none) return Unreadable(folder, reading.problem);
  for (const RecordedRun& run : reading.rows) {
    Print(WordingFilled(Wording::collectorHistoryLine,
                        {run.started, run.ended.empty() ? "-" : run.ended, EndingText(run), std::to_string(run.saved),
                         std::to_string(run.failed), std::to_string(run.skipped), run.rules}) +
          "\n");
  }
  return ExitStatus::allSaved;
}

ExitStatus ExportArticles(const Arguments& arguments) {
  const std::filesystem::path folder = StoreFolder(arguments);
  const auto reading = RecordedArticles(folder);
  if (reading.problem != StoreProblem::none) return Unreadable(folder, reading.problem);
  const bool csv = arguments.exportFormat == ExportFormat::csv;
  if (csv) Print("url,title,file,body_sha256,first_saved,last_saved,last_status,listing_position\n");
  for (const RecordedArticle& a : reading.rows) {
    const std::string position = std::to_string(a.listingPosition);
    if (csv) {
      Print(CsvField(GbkToUtf8(a.url)) + "," + CsvField(a.title) + "," + CsvField(a.file) + "," + a.bodySha256 + "," +
            a.firstSaved + "," + a.lastSaved + "," + a.lastStatus + "," + position + "\n");
    } else {
      Print("{\"url\":" + JsonString(GbkToUtf8(a.url)) + ",\"title\":" + JsonString(a.title) +
            ",\"file\":" + JsonString(a.file) + ",\"body_sha256\":" + JsonString(a.bodySha256) +
            ",\"first_saved\":" + JsonString(a.firstSaved) + ",\"last_saved\":" + JsonString(a.lastSaved) +
            ",\"last_status\":" + JsonString(a.lastStatus) + ",\"listing_position\":" + position + "}\n");
    }
  }
  return ExitStatus::allSaved;
}

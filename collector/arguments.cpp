#include "collector/arguments.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "collector/error_message.h"
#include "collector/help_layout.h"
#include "rules/rules_file.h"
#include "run/wording_text.h"
#include "run/wordings.h"

namespace {

std::string OptionName(const QCommandLineOption& option) { return option.names().front().toStdString(); }

// What a command line may give, besides --help and --version.
enum class Given {
  out,
  test,
  quiet,
  suggest,
  start,
  step,
  target,
  writeTo,
  book,
  newOnly,
  limit,
  url,
  history,
  exportTo,
  format,
  rulesFile,  // a positional argument
  setting,    // any of the setting options (--delayMs N, ...)
};

// The options, with their help texts, in the order --help lists them.
struct Options {
  QCommandLineOption out{QStringLiteral("out"), WordingText(Wording::collectorOutOption), QStringLiteral("DIR")};
  QCommandLineOption test{QStringLiteral("test"), WordingText(Wording::collectorTestOption)};
  QCommandLineOption quiet{QStringLiteral("quiet"), WordingText(Wording::collectorQuietOption)};
  QCommandLineOption suggest{QStringLiteral("suggest"), WordingText(Wording::collectorSuggestOption),
                             QStringLiteral("TEMPLATE")};
  QCommandLineOption start{QStringLiteral("start"), WordingText(Wording::collectorStartOption), QStringLiteral("N")};
  QCommandLineOption step{QStringLiteral("step"), WordingText(Wording::collectorStepOption), QStringLiteral("N")};
  QCommandLineOption target{QStringLiteral("target"), WordingText(Wording::collectorTargetOption), QStringLiteral("N")};
  QCommandLineOption writeTo{QStringLiteral("write"), WordingText(Wording::collectorWriteOption),
                             QStringLiteral("FILE")};
  QCommandLineOption book{QStringLiteral("book"), WordingText(Wording::collectorBookOption), QStringLiteral("NAME")};
  QCommandLineOption newOnly{QStringLiteral("new-only"), WordingText(Wording::collectorNewOnlyOption)};
  QCommandLineOption limit{QStringLiteral("limit"), WordingText(Wording::collectorLimitOption), QStringLiteral("N")};
  QCommandLineOption url{QStringLiteral("url"), WordingText(Wording::collectorUrlOption), QStringLiteral("ADDRESS")};
  QCommandLineOption history{QStringLiteral("history"), WordingText(Wording::collectorHistoryOption),
                             QStringLiteral("DIR")};
  QCommandLineOption exportTo{QStringLiteral("export"), WordingText(Wording::collectorExportOption),
                              QStringLiteral("DIR")};
  QCommandLineOption format{QStringLiteral("format"), WordingText(Wording::collectorFormatOption),
                            QStringLiteral("csv|jsonl")};
  // Our own rather than Qt's: Qt's help option also lists --help-all, which
  // this program has no use for, and its texts are in English.
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, WordingText(Wording::collectorHelpOption)};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             WordingText(Wording::collectorVersionOption)};
  std::vector<SettingOption> settings = SettingOptions();

  // The commands' options, in the order --help lists them (the setting
  // options, --help and --version follow).
  std::vector<const QCommandLineOption*> Commands() const {
    return {&out,  &test,    &quiet, &suggest, &start,   &step,     &target, &writeTo,
            &book, &newOnly, &limit, &url,     &history, &exportTo, &format};
  }
  // The option of `given`; null for the rules file and the setting options.
  const QCommandLineOption* Of(Given given) const {
    const std::vector<const QCommandLineOption*> options = Commands();
    const auto index = static_cast<std::size_t>(given);
    return index < options.size() ? options[index] : nullptr;
  }
};

bool IsGiven(const QCommandLineParser& parser, const Options& options, Given given) {
  switch (given) {
    case Given::rulesFile:
      return !parser.positionalArguments().empty();
    case Given::setting:
      return AnySettingGiven(parser, options.settings);
    default:
      return parser.isSet(*options.Of(given));
  }
}

// What is wrong with a command line the parser refused, in the program's own
// words: an unknown option, an option without its value, or a value given to
// an option that takes none.
std::string UsageError(const QCommandLineParser& parser, const QStringList& arguments, const Options& options) {
  if (!parser.unknownOptionNames().isEmpty()) {
    const QString name = parser.unknownOptionNames().front();
    return WordingFilled(
        Wording::collectorUnknownOption,
        {(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")).toStdString() + name.toStdString()});
  }
  std::vector<const QCommandLineOption*> all = options.Commands();
  all.insert(all.end(), {&options.help, &options.version});
  for (const QCommandLineOption* option : all) {
    for (const QString& name : option->names()) {
      const QString spelled = (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
      if (option->valueName().isEmpty()) {
        if (std::ranges::any_of(arguments, [&](const QString& a) { return a.startsWith(spelled + u'='); })) {
          return WordingFilled(Wording::collectorUnexpectedValue, {spelled.toStdString()});
        }
      } else if (arguments.size() > 1 && arguments.back() == spelled) {
        return WordingFilled(Wording::collectorMissingValue, {spelled.toStdString()});
      }
    }
  }
  return std::string(WordingUtf8(Wording::collectorUsageError));
}

// The one rules file of a run or of --test.
std::optional<QString> OneRulesFile(const QCommandLineParser& parser) {
  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1) {
    PrintError(WordingUtf8(positional.empty() ? Wording::collectorNoRulesFile : Wording::collectorTwoRulesFiles));
    return std::nullopt;
  }
  return positional.front();
}

// The folder of --out; empty when not given. Nothing when given empty.
std::optional<QString> OutputFolder(const QCommandLineParser& parser, const Options& options) {
  const QString folder = parser.value(options.out);
  if (parser.isSet(options.out) && folder.isEmpty()) {
    PrintError(WordingUtf8(Wording::collectorOutNoFolder));
    return std::nullopt;
  }
  return folder;
}

// Each command parses what it takes; the options it does not take were refused before.

std::optional<Arguments> ParseCollect(const QCommandLineParser& parser, const Options& options) {
  CollectArguments arguments;
  const std::optional<QString> rulesFile = OneRulesFile(parser);
  if (!rulesFile) return std::nullopt;
  const std::optional<QString> outputFolder = OutputFolder(parser, options);
  if (!outputFolder) return std::nullopt;
  if (parser.isSet(options.book)) {
    arguments.bookName = parser.value(options.book).trimmed();
    if (arguments.bookName.isEmpty()) {
      PrintError(WordingUtf8(Wording::collectorBookNoName));
      return std::nullopt;
    }
  }
  std::optional<std::vector<GivenSetting>> settings = GivenSettings(parser, options.settings);
  if (!settings) return std::nullopt;
  arguments.rules = {.rulesPath = *rulesFile, .settings = std::move(*settings), .quiet = parser.isSet(options.quiet)};
  arguments.outputFolder = *outputFolder;
  arguments.newOnly = parser.isSet(options.newOnly);
  if (parser.isSet(options.limit)) {
    const QString limit = parser.value(options.limit);
    bool isNumber = false;
    arguments.limit = limit.toLongLong(&isNumber);
    if (!isNumber || arguments.limit < 1) {
      PrintError(WordingFilled(Wording::collectorLimitNotPositive, {limit.toStdString()}));
      return std::nullopt;
    }
  }
  if (parser.isSet(options.url)) {
    arguments.articleAddress = parser.value(options.url).trimmed();
    if (arguments.articleAddress.isEmpty()) {
      PrintError(WordingUtf8(Wording::collectorUrlNoAddress));
      return std::nullopt;
    }
  }
  return arguments;
}

// --test takes a run's command line as it is (--out and --new-only change
// nothing in the tests), so a run can be tested by adding --test.
std::optional<Arguments> ParseTest(const QCommandLineParser& parser, const Options& options) {
  const std::optional<QString> rulesFile = OneRulesFile(parser);
  if (!rulesFile || !OutputFolder(parser, options)) return std::nullopt;
  std::optional<std::vector<GivenSetting>> settings = GivenSettings(parser, options.settings);
  if (!settings) return std::nullopt;
  return TestArguments{
      .rules = {.rulesPath = *rulesFile, .settings = std::move(*settings), .quiet = parser.isSet(options.quiet)}};
}

std::optional<Arguments> ParseSuggest(const QCommandLineParser& parser, const Options& options) {
  SuggestArguments arguments;
  arguments.quiet = parser.isSet(options.quiet);
  arguments.urlTemplate = parser.value(options.suggest);
  if (arguments.urlTemplate.isEmpty()) {
    PrintError(WordingUtf8(Wording::collectorSuggestNoTemplate));
    return std::nullopt;
  }
  // The rules file refuses any other text for a page number, so none is let through.
  for (const auto& [option, value] :
       {std::pair{&options.start, &arguments.startPage}, std::pair{&options.step, &arguments.pageStep},
        std::pair{&options.target, &arguments.targetPage}}) {
    if (!parser.isSet(*option)) continue;
    *value = parser.value(*option);
    if (value->isEmpty() || !IsIntegerText(*value)) {
      PrintError(WordingFilled(Wording::collectorNotAnInteger, {OptionName(*option), value->toStdString()}));
      return std::nullopt;
    }
  }
  arguments.rulesToWrite = parser.value(options.writeTo);
  if (parser.isSet(options.writeTo) && arguments.rulesToWrite.isEmpty()) {
    PrintError(WordingUtf8(Wording::collectorWriteNoFile));
    return std::nullopt;
  }
  return arguments;
}

std::optional<Arguments> ParseHistory(const QCommandLineParser& parser, const Options& options) {
  return HistoryArguments{.storeFolder = parser.value(options.history)};
}

std::optional<Arguments> ParseExport(const QCommandLineParser& parser, const Options& options) {
  ExportArguments arguments{.storeFolder = parser.value(options.exportTo)};
  const QString format = parser.value(options.format);
  if (format.compare(QStringLiteral("jsonl"), Qt::CaseInsensitive) == 0) {
    arguments.format = ExportFormat::jsonl;
  } else if (parser.isSet(options.format) && format.compare(QStringLiteral("csv"), Qt::CaseInsensitive) != 0) {
    PrintError(WordingFilled(Wording::collectorFormatUnknown, {format.toStdString()}));
    return std::nullopt;
  }
  return arguments;
}

// How a command refuses options it does not take: the message names nothing,
// the option given, or the command's own option.
enum class Naming { nothing, theOption, theCommand };
struct Refusal {
  std::vector<Given> options;
  Wording message;
  Naming naming;
};

struct CommandRow {
  std::optional<Given> chosenBy;  // the option that names the command; none for a run
  // The options the command does not take, in the order they are looked for;
  // it takes every other.
  std::vector<Refusal> refusals;
  std::optional<Arguments> (*parse)(const QCommandLineParser& parser, const Options& options);
};

// The commands, the first whose option is given being the one that runs.
const std::vector<CommandRow>& CommandTable() {
  using enum Given;
  static const std::vector<CommandRow> kCommands = {
      {history,
       {{{rulesFile, exportTo, format, out, test, suggest, start, step, target, writeTo, book, newOnly, limit, url,
          setting},
         Wording::collectorStoreOnly,
         Naming::theCommand}},
       ParseHistory},
      {exportTo,
       {{{rulesFile, history, out, test, suggest, start, step, target, writeTo, book, newOnly, limit, url, setting},
         Wording::collectorStoreOnly,
         Naming::theCommand}},
       ParseExport},
      {suggest,
       {{{book}, Wording::collectorBookOnly, Naming::nothing},
        {{limit, url}, Wording::collectorCollectOnly, Naming::theOption},
        {{rulesFile, out, test, setting}, Wording::collectorSuggestAlone, Naming::nothing}},
       ParseSuggest},
      {test,
       {{{format}, Wording::collectorStoreOnly, Naming::theOption},
        {{start, step, target, writeTo}, Wording::collectorSuggestOnly, Naming::theOption},
        {{book}, Wording::collectorBookOnly, Naming::nothing},
        {{url}, Wording::collectorCollectOnly, Naming::theOption}},
       ParseTest},
      {std::nullopt,
       {{{format}, Wording::collectorStoreOnly, Naming::theOption},
        {{start, step, target, writeTo}, Wording::collectorSuggestOnly, Naming::theOption}},
       ParseCollect},
  };
  return kCommands;
}

// The message for the first option `row` does not take, or nothing.
std::optional<std::string> Refused(const CommandRow& row, const QCommandLineParser& parser, const Options& options) {
  for (const Refusal& refusal : row.refusals) {
    for (const Given given : refusal.options) {
      if (!IsGiven(parser, options, given)) continue;
      switch (refusal.naming) {
        case Naming::nothing:
          return std::string(WordingUtf8(refusal.message));
        case Naming::theOption:
          return WordingFilled(refusal.message, {OptionName(*options.Of(given))});
        case Naming::theCommand:
          return WordingFilled(refusal.message, {OptionName(*options.Of(*row.chosenBy))});
      }
    }
  }
  return std::nullopt;
}

// Help and version on standard output, then the end: on every system, where
// Qt's own would show a message box on Windows whenever the program has no
// console of its own (output to a pipe or a file, Wine).
[[noreturn]] void PrintAndExit(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), stdout);
  std::fflush(stdout);
  std::exit(EXIT_SUCCESS);
}

// Every option, in the order --help lists them.
std::vector<const QCommandLineOption*> AllOptions(const Options& options) {
  std::vector<const QCommandLineOption*> all = options.Commands();
  for (const SettingOption& setting : options.settings) all.push_back(&setting.option);
  all.insert(all.end(), {&options.help, &options.version});
  return all;
}

// Qt's usage line and the program's description, then the options and the
// rules file in columns a terminal keeps in line whatever their language.
QString HelpText(const QCommandLineParser& parser, const Options& options) {
  const QString qtHelp = parser.helpText();
  std::vector<HelpEntry> entries;
  for (const QCommandLineOption* option : AllOptions(options)) {
    entries.push_back({OptionLabel(*option), option->description()});
  }
  return qtHelp.left(qtHelp.indexOf(u"Options:")) +
         HelpBlocks(entries, {{QStringLiteral("RULES"), WordingText(Wording::collectorRulesArgument)}});
}

}  // namespace

std::optional<Arguments> ParseArguments(const QCoreApplication& application) {
  QCommandLineParser parser;
  parser.setApplicationDescription(WordingText(Wording::collectorDescription));
  parser.addPositionalArgument(QStringLiteral("RULES"), WordingText(Wording::collectorRulesArgument));
  const Options options;
  for (const QCommandLineOption* option : AllOptions(options)) parser.addOption(*option);

  if (!parser.parse(application.arguments())) {
    PrintError(UsageError(parser, application.arguments(), options));
    return std::nullopt;
  }
  if (parser.isSet(options.help)) PrintAndExit(HelpText(parser, options));
  if (parser.isSet(options.version)) {
    PrintAndExit(QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n');
  }
  for (const CommandRow& row : CommandTable()) {
    if (row.chosenBy && !IsGiven(parser, options, *row.chosenBy)) continue;
    if (const std::optional<std::string> refused = Refused(row, parser, options)) {
      PrintError(*refused);
      return std::nullopt;
    }
    return row.parse(parser, options);
  }
  return std::nullopt;  // the last row, a run, is always chosen
}

#include "collector/arguments.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "collector/error_message.h"
#include "run/rules_file.h"
#include "run/wording_text.h"
#include "run/wordings.h"

namespace {

std::string OptionName(const QCommandLineOption& option) { return option.names().front().toStdString(); }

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
  QCommandLineOption history{QStringLiteral("history"), WordingText(Wording::collectorHistoryOption),
                             QStringLiteral("DIR")};
  QCommandLineOption exportTo{QStringLiteral("export"), WordingText(Wording::collectorExportOption),
                              QStringLiteral("DIR")};
  QCommandLineOption format{QStringLiteral("format"), WordingText(Wording::collectorFormatOption),
                            QStringLiteral("FORMAT")};
  // Our own rather than Qt's: Qt's help option also lists --help-all, which
  // this program has no use for, and its texts are in English.
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, WordingText(Wording::collectorHelpOption)};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             WordingText(Wording::collectorVersionOption)};
  std::vector<SettingOption> settings = SettingOptions();
};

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
  for (const QCommandLineOption* option :
       {&options.out, &options.test, &options.quiet, &options.suggest, &options.start, &options.step, &options.target,
        &options.writeTo, &options.book, &options.newOnly, &options.history, &options.exportTo, &options.format,
        &options.help, &options.version}) {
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

// The arguments of --history DIR and --export DIR [--format F]: nothing else.
std::optional<Arguments> StoreArguments(const QCommandLineParser& parser, const Options& options) {
  const bool history = parser.isSet(options.history);
  const QCommandLineOption& own = history ? options.history : options.exportTo;
  const QCommandLineOption& other = history ? options.exportTo : options.history;
  const bool alone =
      parser.positionalArguments().empty() && !parser.isSet(other) && !(history && parser.isSet(options.format)) &&
      std::ranges::none_of(
          std::initializer_list<const QCommandLineOption*>{&options.out, &options.test, &options.suggest,
                                                           &options.start, &options.step, &options.target,
                                                           &options.writeTo, &options.book, &options.newOnly},
          [&](const QCommandLineOption* option) { return parser.isSet(*option); }) &&
      !AnySettingGiven(parser, options.settings);
  if (!alone) {
    PrintError(WordingFilled(Wording::collectorStoreOnly, {OptionName(own)}));
    return std::nullopt;
  }
  Arguments arguments;
  arguments.command = history ? Command::history : Command::exportArticles;
  arguments.storeFolder = parser.value(own);
  const QString format = parser.value(options.format);
  if (format == QStringLiteral("jsonl")) {
    arguments.exportFormat = ExportFormat::jsonl;
  } else if (parser.isSet(options.format) && format != QStringLiteral("csv")) {
    PrintError(WordingFilled(Wording::collectorFormatUnknown, {format.toStdString()}));
    return std::nullopt;
  }
  return arguments;
}

// The arguments of --suggest.
std::optional<Arguments> SuggestArguments(const QCommandLineParser& parser, const Options& options) {
  if (parser.isSet(options.book)) {
    PrintError(WordingUtf8(Wording::collectorBookOnly));
    return std::nullopt;
  }
  if (!parser.positionalArguments().empty() || parser.isSet(options.out) || parser.isSet(options.test) ||
      AnySettingGiven(parser, options.settings)) {
    PrintError(WordingUtf8(Wording::collectorSuggestAlone));
    return std::nullopt;
  }
  Arguments arguments;
  arguments.command = Command::suggest;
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

// The arguments of a run or of --test.
std::optional<Arguments> RulesArguments(const QCommandLineParser& parser, const Options& options) {
  if (parser.isSet(options.format)) {
    PrintError(WordingFilled(Wording::collectorStoreOnly, {OptionName(options.format)}));
    return std::nullopt;
  }
  for (const QCommandLineOption* suggestOnly : {&options.start, &options.step, &options.target, &options.writeTo}) {
    if (parser.isSet(*suggestOnly)) {
      PrintError(WordingFilled(Wording::collectorSuggestOnly, {OptionName(*suggestOnly)}));
      return std::nullopt;
    }
  }
  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1) {
    PrintError(WordingUtf8(positional.empty() ? Wording::collectorNoRulesFile : Wording::collectorTwoRulesFiles));
    return std::nullopt;
  }
  Arguments arguments;
  arguments.command = parser.isSet(options.test) ? Command::test : Command::collect;
  arguments.rulesPath = positional.front();
  arguments.outputFolder = parser.value(options.out);
  arguments.quiet = parser.isSet(options.quiet);
  arguments.newOnly = parser.isSet(options.newOnly);
  if (parser.isSet(options.out) && arguments.outputFolder.isEmpty()) {
    PrintError(WordingUtf8(Wording::collectorOutNoFolder));
    return std::nullopt;
  }
  if (parser.isSet(options.book)) {
    arguments.bookName = parser.value(options.book).trimmed();
    if (arguments.command == Command::test) {
      PrintError(WordingUtf8(Wording::collectorBookOnly));
      return std::nullopt;
    }
    if (arguments.bookName.isEmpty()) {
      PrintError(WordingUtf8(Wording::collectorBookNoName));
      return std::nullopt;
    }
  }
  std::optional<std::vector<GivenSetting>> settings = GivenSettings(parser, options.settings);
  if (!settings) return std::nullopt;
  arguments.settings = std::move(*settings);
  return arguments;
}

}  // namespace

std::optional<Arguments> ParseArguments(const QCoreApplication& application) {
  QCommandLineParser parser;
  parser.setApplicationDescription(WordingText(Wording::collectorDescription));
  parser.addPositionalArgument(QStringLiteral("RULES"), WordingText(Wording::collectorRulesArgument));
  const Options options;
  parser.addOptions({options.out, options.test, options.quiet, options.suggest, options.start, options.step,
                     options.target, options.writeTo, options.book, options.newOnly, options.history, options.exportTo,
                     options.format});
  for (const SettingOption& setting : options.settings) parser.addOption(setting.option);
  parser.addOptions({options.help, options.version});

  if (!parser.parse(application.arguments())) {
    PrintError(UsageError(parser, application.arguments(), options));
    return std::nullopt;
  }
  if (parser.isSet(options.help)) parser.showHelp(EXIT_SUCCESS);
  if (parser.isSet(options.version)) parser.showVersion();
  if (parser.isSet(options.history) || parser.isSet(options.exportTo)) return StoreArguments(parser, options);
  return parser.isSet(options.suggest) ? SuggestArguments(parser, options) : RulesArguments(parser, options);
}

#include "collector/arguments.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "collector/error_message.h"
#include "run/rules_file.h"
#include "run/wordings.h"

namespace {

QString Text(Wording wording) {
  const std::string_view utf8 = WordingUtf8(wording);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string OptionName(const QCommandLineOption& option) { return option.names().front().toStdString(); }

// The options, with their help texts, in the order --help lists them.
struct Options {
  QCommandLineOption out{QStringLiteral("out"), Text(Wording::collectorOutOption), QStringLiteral("DIR")};
  QCommandLineOption test{QStringLiteral("test"), Text(Wording::collectorTestOption)};
  QCommandLineOption quiet{QStringLiteral("quiet"), Text(Wording::collectorQuietOption)};
  QCommandLineOption suggest{QStringLiteral("suggest"), Text(Wording::collectorSuggestOption),
                             QStringLiteral("TEMPLATE")};
  QCommandLineOption start{QStringLiteral("start"), Text(Wording::collectorStartOption), QStringLiteral("N")};
  QCommandLineOption step{QStringLiteral("step"), Text(Wording::collectorStepOption), QStringLiteral("N")};
  QCommandLineOption target{QStringLiteral("target"), Text(Wording::collectorTargetOption), QStringLiteral("N")};
  QCommandLineOption writeTo{QStringLiteral("write"), Text(Wording::collectorWriteOption), QStringLiteral("FILE")};
  QCommandLineOption newOnly{QStringLiteral("new-only"), Text(Wording::collectorNewOnlyOption)};
  QCommandLineOption history{QStringLiteral("history"), Text(Wording::collectorHistoryOption), QStringLiteral("DIR")};
  QCommandLineOption exportTo{QStringLiteral("export"), Text(Wording::collectorExportOption), QStringLiteral("DIR")};
  QCommandLineOption format{QStringLiteral("format"), Text(Wording::collectorFormatOption), QStringLiteral("FORMAT")};
};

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
                                                           &options.writeTo, &options.newOnly},
          [&](const QCommandLineOption* option) { return parser.isSet(*option); });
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
  if (!parser.positionalArguments().empty() || parser.isSet(options.out) || parser.isSet(options.test)) {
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
  return arguments;
}

}  // namespace

std::optional<Arguments> ParseArguments(const QCoreApplication& application) {
  QCommandLineParser parser;
  parser.setApplicationDescription(Text(Wording::collectorDescription));
  parser.addPositionalArgument(QStringLiteral("RULES"), Text(Wording::collectorRulesArgument));
  const Options options;
  parser.addOptions({options.out, options.test, options.quiet, options.suggest, options.start, options.step,
                     options.target, options.writeTo, options.newOnly, options.history, options.exportTo,
                     options.format});
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();

  if (!parser.parse(application.arguments())) {
    PrintError(WordingFilled(Wording::collectorUsageError, {parser.errorText().toStdString()}));
    return std::nullopt;
  }
  if (parser.isSet(help)) parser.showHelp(EXIT_SUCCESS);
  if (parser.isSet(version)) parser.showVersion();
  if (parser.isSet(options.history) || parser.isSet(options.exportTo)) return StoreArguments(parser, options);
  return parser.isSet(options.suggest) ? SuggestArguments(parser, options) : RulesArguments(parser, options);
}

/*
 * Makes one QCommandLineOption for each setting beyond the client area and reads back the ones
 * that were given. SettingOptions names each option after its field, putting any short name from
 * kShortNames in front. GivenSettings walks the same list and converts each given value with
 * KeptValue into the window's form: GBK text, or "1" or "" for a flag. It stops at the first value
 * that does not fit, after printing an error that names the option, the value and the form that
 * was expected.
 */
#include "collector/setting_options.h"

#include <algorithm>

#include "collector/error_message.h"
#include "qt_utf8/utf8_qstring.h"
#include "rules/rules_file.h"
#include "run/wordings.h"
#include "text/gbk_codec.h"

namespace {

// The name a user types for a setting whose key is long, listed first; the key
// is a name of the option too.
constexpr std::pair<Setting, std::string_view> kShortNames[] = {{Setting::fileEncoding, "encoding"},
                                                                {Setting::bookOrder, "book-order"}};

// The value's placeholder in the help: "N", "true|false", the choices joined by '|', or "TEXT" for
// both text kinds.
QString ValueName(const SettingField& field) {
  switch (field.kind) {
    case SettingKind::Integer:
      return QStringLiteral("N");
    case SettingKind::Flag:
      return QStringLiteral("true|false");
    case SettingKind::Choice: {
      QStringList choices;
      for (const std::string_view choice : field.choices) choices << QStringFromUtf8(choice);
      return choices.join(u'|');
    }
    case SettingKind::SingleLineText:
    case SettingKind::LineList:
      break;
  }
  return QStringLiteral("TEXT");
}

// What a value of the setting must be, for the message on a wrong one.
std::string Expected(const SettingField& field) {
  switch (field.kind) {
    case SettingKind::Integer:
      // The message gives the allowed range from the field's minimum and maximum.
      return WordingFilled(Wording::collectorIntegerRange,
                           {std::to_string(field.minimum), std::to_string(field.maximum)});
    case SettingKind::Flag:
      return std::string(WordingUtf8(Wording::rulesExpectFlag));
    case SettingKind::Choice:
    case SettingKind::SingleLineText:
    case SettingKind::LineList:
      break;
  }
  // Choices and both text kinds are described by ExpectedChoice.
  return ExpectedChoice(field);
}

// The value as the window keeps it; nothing when it does not fit the setting.
std::optional<std::string> KeptValue(const SettingField& field, const QString& value) {
  switch (field.kind) {
    case SettingKind::Integer: {
      bool isNumber = false;
      const long long number = value.toLongLong(&isNumber);
      // Both IsIntegerText and toLongLong must accept the text, and the range is inclusive. With
      // minimum 0 and maximum 100, "100" is kept as "100" and "250" is refused.
      if (!IsIntegerText(value) || !isNumber || number < field.minimum || number > field.maximum) return std::nullopt;
      return std::to_string(number);
    }
    case SettingKind::Flag:
      // The comparison ignores case: "TRUE" gives "1", "False" gives "", and any other text, such
      // as "yes", is refused.
      if (value.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return "1";
      if (value.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) return "";
      return std::nullopt;
    case SettingKind::Choice:
      if (const std::optional<std::string_view> choice = ChoiceNamed(field, Utf8FromQString(value))) {
        // The name ChoiceNamed returns is converted to GBK, not the text as it was typed.
        return Utf8ToGbk(*choice);
      }
      return std::nullopt;
    case SettingKind::SingleLineText:
    case SettingKind::LineList:
      break;
  }
  // Both text kinds are kept as typed, converted from UTF-8 to GBK.
  return Utf8ToGbk(value.toStdString());
}

}  // namespace

std::vector<SettingOption> SettingOptions() {
  std::vector<SettingOption> options;
  for (const SettingField& field : SettingsBeyondClientArea()) {
    const QString help = QStringFromUtf8(WordingFilled(Wording::collectorSettingOption, {WordingUtf8(*field.label)}));
    QStringList names{QStringFromUtf8(field.field)};
    for (const auto& [setting, shortName] : kShortNames) {
      // prepend puts the short name first, so names().front() in an error message is "encoding"
      // rather than the field's key.
      if (setting == field.setting) names.prepend(QStringFromUtf8(shortName));
    }
    // Options follow the order of SettingsBeyondClientArea, and GivenSettings keeps that order.
    options.push_back({field.setting, QCommandLineOption(names, help, ValueName(field))});
  }
  return options;
}

std::optional<std::vector<GivenSetting>> GivenSettings(const QCommandLineParser& parser,
                                                       const std::vector<SettingOption>& options) {
  std::vector<GivenSetting> given;
  for (const SettingOption& option : options) {
    if (!parser.isSet(option.option)) continue;
    const SettingField& field = SettingFieldOf(option.setting);
    const QString value = parser.value(option.option);
    std::optional<std::string> kept = KeptValue(field, value);
    if (!kept) {
      PrintError(WordingFilled(Wording::collectorBadSettingValue,
                               {option.option.names().front().toStdString(), value.toStdString(), Expected(field)}));
      // A single bad value discards every value, including the ones already converted.
      return std::nullopt;
    }
    given.emplace_back(option.setting, std::move(*kept));
  }
  return given;
}

bool AnySettingGiven(const QCommandLineParser& parser, const std::vector<SettingOption>& options) {
  // True as soon as any one option is set.
  return std::ranges::any_of(options, [&](const SettingOption& option) { return parser.isSet(option.option); });
}

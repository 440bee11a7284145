/*
 * Reads, checks and writes the JSON rules file that holds the window's settings. ReadRulesFile
 * reads at most one byte past kMaxRulesFileBytes and hands the bytes to ParseRules, which refuses
 * in order: too large, blank, Qt syntax error, strict fault, not an object, wrong format name,
 * wrong version, the first value of a wrong type, and an output folder with a parent-folder part.
 * Each refusal is one worded message naming the file, with line and column where the text is at
 * fault. Settings are kept as GBK text, so strings pass through UTF-16 on the way in and out, and
 * RulesJson writes a line-list box as one array element per line. CollectRules and ApplyRules move
 * a Rules between the window and memory, and the log functions report unknown and missing keys.
 */
#include "rules/rules_file.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>

#include "qt_utf8/utf8_qstring.h"
#include "rules/json_text.h"
#include "rules/strict_json.h"
#include "run/read_setting.h"
#include "run/system_reason.h"
#include "run/wordings.h"
#include "store/atomic_file.h"
#include "store/desktop_folder.h"
#include "store/open_file.h"
#include "text/ascii.h"
#include "text/gbk_codec.h"
#include "text/gbk_text.h"
#include "text/utf8_path.h"

namespace fs = std::filesystem;

namespace {

using enum SettingKind;

// Separates the lines of a line-list box in its GBK text; ReadValue joins with it and BoxLines
// splits at it, so the two undo each other.
constexpr std::string_view kLineBreak = "\r\n";
const std::string kIndent = "    ";

// Box text to the file: stray bytes become U+DC80..U+DCFF, which Qt's writer
// puts out as "\udc80".."\udcff".
QString GbkToJsonString(std::string_view gbk) {
  const std::u16string utf16 = GbkToUtf16(gbk);
  // QChar and char16_t are both 16-bit UTF-16 units, so the buffer is read as QChars with the same
  // count.
  return QString(reinterpret_cast<const QChar*>(utf16.data()), static_cast<qsizetype>(utf16.size()));
}

std::string JsonStringToGbk(const QString& text) {
  // The QString's own UTF-16 units are read in place and converted to GBK; the result is then cut
  // with UpToFirstNul.
  const std::u16string_view utf16(reinterpret_cast<const char16_t*>(text.utf16()),
                                  static_cast<std::size_t>(text.size()));
  return std::string(UpToFirstNul(Utf16ToGbk(utf16)));
}

// The lines of a multi-line box: split at every "\r\n", nothing dropped, so
// joining them again gives the text back. An empty box has no line.
std::vector<std::string_view> BoxLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // An empty box gives no line rather than one empty line, so RulesJson writes it as "[]".
  if (text.empty()) return lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(kLineBreak, start);
    // The piece after the last break is always pushed, even when empty: "a\r\nb" gives "a", "b"
    // and "a\r\n" gives "a", "".
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + kLineBreak.size();
  }
}

// "FILE：第 L 行第 C 列：WHAT" for the character at `offset` of `json`.
std::string ErrorAt(std::string_view json, std::size_t offset, std::string_view fileName, std::string_view what) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    const auto byte = static_cast<unsigned char>(json[i]);
    if (byte == '\n') {
      ++line;
      column = 1;
    } else if ((byte & 0xC0) != 0x80) {  // counts characters, not UTF-8 continuation bytes
      ++column;
    }
  }
  return WordingFilled(Wording::rulesFileSyntax, {fileName, std::to_string(line), std::to_string(column), what});
}

std::string StrictJsonError(std::string_view json, std::string_view fileName, const StrictJsonFault& fault) {
  // A duplicate key is named in the message; every other strict fault is reported as a control
  // character.
  return ErrorAt(json, fault.offset, fileName,
                 fault.kind == StrictJsonFault::Kind::duplicateKey
                     ? WordingFilled(Wording::jsonDuplicateKey, {fault.key})
                     : std::string(WordingUtf8(Wording::jsonControlCharacter)));
}

std::string LineAndColumnError(std::string_view json, std::string_view fileName, const QJsonParseError& parseError) {
  // Indexed by the numeric value of QJsonParseError::ParseError, so its order must follow that
  // enum's order, starting with NoError at 0.
  static constexpr std::array<Wording, 15> kExpected = {
      Wording::jsonExpectValue,           // NoError (never asked for)
      Wording::jsonExpectObjectEnd,       // UnterminatedObject
      Wording::jsonExpectNameSeparator,   // MissingNameSeparator
      Wording::jsonExpectArrayEnd,        // UnterminatedArray
      Wording::jsonExpectValueSeparator,  // MissingValueSeparator
      Wording::jsonExpectValue,           // IllegalValue
      Wording::jsonExpectNumber,          // TerminationByNumber
      Wording::jsonExpectNumber,          // IllegalNumber
      Wording::jsonExpectEscape,          // IllegalEscapeSequence
      Wording::jsonExpectUtf8,            // IllegalUTF8String
      Wording::jsonExpectStringEnd,       // UnterminatedString
      Wording::jsonExpectObject,          // MissingObject
      Wording::jsonTooDeep,               // DeepNesting
      Wording::jsonTooLarge,              // DocumentTooLarge
      Wording::jsonExpectEnd,             // GarbageAtEnd
  };
  // Qt's offset is one past the character it stumbled on, except for a byte
  // that is no UTF-8 and for text after the end, where it is that character.
  // A file cut short is reported at its end.
  const QJsonParseError::ParseError kind = parseError.error;
  // An object, array or string left open with Qt's offset at or past the end means the file stops
  // too soon; it is reported at json.size() with its own wording.
  const bool endedEarly = static_cast<std::size_t>(std::max(parseError.offset, 0)) >= json.size() &&
                          (kind == QJsonParseError::UnterminatedObject || kind == QJsonParseError::UnterminatedArray ||
                           kind == QJsonParseError::UnterminatedString);
  const bool exact = kind == QJsonParseError::IllegalUTF8String || kind == QJsonParseError::GarbageAtEnd;
  // For the other kinds one is subtracted, clamped at 0 and at json.size(): a missing separator
  // reported at offset 5 points at byte 4, the fifth character.
  const std::size_t offset =
      endedEarly ? json.size()
                 : std::min(static_cast<std::size_t>(std::max(parseError.offset - (exact ? 0 : 1), 0)), json.size());
  const auto index = static_cast<std::size_t>(kind);
  // A kind past the end of the table falls back to the expect-value wording.
  const Wording expected = endedEarly                 ? Wording::jsonEndedEarly
                           : index < kExpected.size() ? kExpected[index]
                                                      : Wording::jsonExpectValue;
  return ErrorAt(json, offset, fileName, WordingUtf8(expected));
}

// The wording for what a key of this kind must hold; a Choice spells out its names through
// ExpectedChoice.
std::string ExpectedOf(const SettingField& field) {
  switch (field.kind) {
    case SingleLineText:
      return std::string(WordingUtf8(Wording::rulesExpectString));
    case LineList:
      return std::string(WordingUtf8(Wording::rulesExpectLines));
    case Integer:
      return std::string(WordingUtf8(Wording::rulesExpectInteger));
    case Flag:
      return std::string(WordingUtf8(Wording::rulesExpectFlag));
    case Choice:
      return ExpectedChoice(field);
  }
  // Reached only for a kind value outside the enum's cases.
  return std::string(WordingUtf8(Wording::rulesExpectString));
}

// The decimal digits of a JSON number that is a whole number an integer
// setting can hold; nothing for any other value.
std::optional<std::string> IntegerDigits(const QJsonValue& json) {
  if (!json.isDouble()) return std::nullopt;
  const double number = json.toDouble();
  constexpr double kLimit = 2'147'483'647.0;
  // Only whole numbers within ±2147483647 pass: 5.0 gives "5", while 5.5 and 3e9 give nothing. The
  // bound is symmetric, so -2147483648 gives nothing too.
  if (number != std::floor(number) || number > kLimit || number < -kLimit) return std::nullopt;
  return std::to_string(static_cast<long long>(number));
}

// The value of one setting's key, or an error naming the key.
std::optional<SettingValue> ReadValue(const SettingField& field, const QJsonValue& json, std::string_view fileName,
                                      std::string& error) {
  // Sets the wrong-type message and returns std::nullopt, which becomes the empty
  // optional<SettingValue> the caller checks with error.
  const auto wrongType = [&] {
    error = WordingFilled(Wording::rulesKeyWrongType, {fileName, field.field, ExpectedOf(field)});
    return std::nullopt;
  };
  switch (field.kind) {
    case SingleLineText:
      if (!json.isString()) return wrongType();
      return SettingValue{.text = JsonStringToGbk(json.toString())};
    case Integer:
      // A number is read as its digits: "delayMs": 5 is "delayMs": "5".
      if (const std::optional<std::string> digits = IntegerDigits(json)) return SettingValue{.text = *digits};
      // A string passes when IsIntegerText accepts it; no range check applies to it here, unlike a
      // number.
      if (!json.isString() || !IsIntegerText(json.toString())) return wrongType();
      return SettingValue{.text = JsonStringToGbk(json.toString())};
    case Flag:
      if (!json.isBool()) return wrongType();
      return SettingValue{.text = {}, .ticked = json.toBool()};
    case Choice: {
      // A string is matched against the choice names as UTF-8; a non-string or unknown name is a
      // wrong type, and the stored text is the matched name in GBK.
      const std::optional<std::string_view> choice =
          json.isString() ? ChoiceNamed(field, Utf8FromQString(json.toString())) : std::nullopt;
      if (!choice) return wrongType();
      return SettingValue{.text = Utf8ToGbk(*choice)};
    }
    case LineList: {
      if (!json.isArray()) return wrongType();
      const QJsonArray lines = json.toArray();
      SettingValue value;
      // Every element must be a string, and the message gives its 1-based place. Elements are
      // joined with "\r\n" and no trailing break: ["a","b"] gives "a\r\nb", while [] and [""] both
      // give empty text.
      for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].isString()) {
          error = WordingFilled(Wording::rulesLineWrongType, {fileName, field.field, std::to_string(i + 1)});
          return std::nullopt;
        }
        if (i > 0) value.text += kLineBreak;
        value.text += JsonStringToGbk(lines[i].toString());
      }
      return value;
    }
  }
  return wrongType();
}

RulesReading Refused(std::string error) { return Failure(std::move(error)); }

// The message gives the size found and the limit.
std::string TooLarge(std::string_view fileName, std::int64_t size) {
  return WordingFilled(Wording::rulesFileTooLarge,
                       {fileName, std::to_string(size), std::to_string(kMaxRulesFileBytes)});
}

}  // namespace

// Accepts decimal digits with a "-" allowed only first; only each character is checked, so an
// empty text and a lone "-" also pass.
bool IsIntegerText(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (!(c >= u'0' && c <= u'9') && !(i == 0 && c == u'-')) return false;
  }
  return true;
}

RulesReading ParseRules(std::string_view json, std::string_view fileName) {
  // Checked before anything is parsed, so an oversized text from any caller is refused the same
  // way.
  if (static_cast<std::int64_t>(json.size()) > kMaxRulesFileBytes) {
    return Refused(TooLarge(fileName, static_cast<std::int64_t>(json.size())));
  }
  // Space, tab, CR and LF are JSON's whitespace; a blank file gets its own message instead of a
  // syntax error.
  if (json.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    return Refused(WordingFilled(Wording::rulesFileEmpty, {fileName}));
  }
  QJsonParseError parseError;
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray(json.data(), static_cast<qsizetype>(json.size())), &parseError);
  if (parseError.error != QJsonParseError::NoError) return Refused(LineAndColumnError(json, fileName, parseError));
  // Runs only on text Qt parsed without error, so a syntax error is always reported before a
  // strict fault.
  if (const std::optional<StrictJsonFault> fault = FindStrictJsonFault(json)) {
    return Refused(StrictJsonError(json, fileName, *fault));
  }
  if (!document.isObject()) return Refused(WordingFilled(Wording::rulesFileNotObject, {fileName}));
  const QJsonObject object = document.object();

  const QJsonValue format = object.value(QStringFromUtf8(kRulesFormatKey));
  // The format is checked before the version, so JSON that is not a rules file gets the not-rules
  // message rather than a version message.
  if (format.toString() != QStringFromUtf8(kRulesFormatName)) {
    return Refused(WordingFilled(Wording::rulesFileNotRules, {fileName, kRulesFormatKey, kRulesFormatName}));
  }
  const QJsonValue version = object.value(QStringFromUtf8(kRulesVersionKey));
  // The version must be a JSON number equal to kRulesVersion; the same digits in a string are
  // refused.
  if (!version.isDouble() || version.toDouble() != kRulesVersion) {
    return Refused(
        WordingFilled(Wording::rulesFileVersion, {fileName, kRulesVersionKey, std::to_string(kRulesVersion)}));
  }

  Rules rules;
  // An absent key leaves its setting empty, to be reported by MissingSettings; the first value
  // that fails ends parsing with its error.
  for (const SettingField& field : AllSettings()) {
    const auto found = object.constFind(QStringFromUtf8(field.field));
    if (found == object.constEnd()) continue;
    std::string error;
    rules[field.setting] = ReadValue(field, *found, fileName, error);
    if (!error.empty()) return Refused(std::move(error));
  }
  // A rules file comes from anyone: it never chooses a folder outside the desktop.
  if (const auto& folder = rules[Setting::outputFolder]; folder && HasParentFolderPart(folder->text)) {
    return Refused(
        WordingFilled(Wording::rulesParentFolderPart, {fileName, SettingFieldOf(Setting::outputFolder).field}));
  }
  // Keys matching no setting and neither the format nor the version key are kept in the object's
  // iteration order, for RulesWarningsLog.
  for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
    const std::string key = Utf8FromQString(it.key());
    const bool known = key == kRulesFormatKey || key == kRulesVersionKey ||
                       std::ranges::any_of(AllSettings(), [&](const SettingField& f) { return f.field == key; });
    if (!known) rules.unknownKeys.push_back(key);
  }
  return rules;
}

RulesReading ReadRulesFile(const fs::path& file) {
  const std::string fileName = Utf8OfPath(file);
  const auto unreadable = [&fileName](int error) {
    return Refused(WordingFilled(Wording::rulesFileUnreadable, {fileName, SystemReason(error)}));
  };
  // The stream is closed by fclose on every return below.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(OpenFileToRead(file), &std::fclose);
  if (!stream) return unreadable(errno);
  struct stat status {};
  if (fstat(fileno(stream.get()), &status) != 0) return unreadable(errno);
  // A size reported by fstat refuses a large file before any byte is read.
  if (status.st_size > kMaxRulesFileBytes) return Refused(TooLarge(fileName, status.st_size));
  // Read one byte past the limit: a file that grows meanwhile, or a device
  // that reports no size, is still refused without being read whole.
  std::string bytes(kMaxRulesFileBytes + 1, '\0');
  // fread may return fewer bytes than asked, and the string keeps only those read. A stream that
  // yields more than the limit gives kMaxRulesFileBytes + 1 bytes, which ParseRules refuses with
  // that count.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream.get()));
  // A read error is told apart from an ordinary end of file here, with errno taken just after the
  // failed read.
  if (std::ferror(stream.get())) return unreadable(errno);
  return ParseRules(bytes, fileName);
}

// Writes the format and version keys, then each setting that has a value, in AllSettings order.
// Flags become true or false, other kinds JSON strings from GBK through UTF-16. A list of "a\r\nb"
// becomes "[", then "a" and "b" each on its own line at double indent, then "]" on a line at
// single indent.
std::string RulesJson(const Rules& rules) {
  std::string json = "{\n";
  json += kIndent + JsonText(QStringFromUtf8(kRulesFormatKey)) + ": " + JsonText(QStringFromUtf8(kRulesFormatName));
  json += ",\n";
  json += kIndent + JsonText(QStringFromUtf8(kRulesVersionKey)) + ": " + JsonText(kRulesVersion);
  for (const SettingField& field : AllSettings()) {
    const std::optional<SettingValue>& value = rules[field.setting];
    if (!value) continue;
    json += ",\n";
    json += kIndent + JsonText(QStringFromUtf8(field.field)) + ": ";
    if (field.kind == Flag) {
      json += JsonText(value->ticked);
    } else if (field.kind != LineList) {
      json += JsonText(GbkToJsonString(value->text));
    } else {
      const std::vector<std::string_view> lines = BoxLines(value->text);
      // One line of the box per line of the file, so the file reads like the box.
      json += lines.empty() ? "[" : "[\n";
      for (std::size_t i = 0; i < lines.size(); ++i) {
        json += kIndent + kIndent + JsonText(GbkToJsonString(lines[i]));
        // The last element ends with a line break and one indent, so "]" lines up with its key.
        json += i + 1 < lines.size() ? ",\n" : "\n" + kIndent;
      }
      json += "]";
    }
  }
  json += "\n}\n";
  return json;
}

Result<void, std::error_code> WriteRulesFile(const fs::path& file, const Rules& rules) {
  return WriteFileAtomically(file, RulesJson(rules));
}

// Every setting gets a value, a flag its tick and any other kind its text, so MissingSettings
// finds nothing missing in the result.
Rules CollectRules(WindowOperations& window) {
  Rules rules;
  for (const SettingField& field : AllSettings()) {
    if (field.kind == Flag) {
      rules[field.setting] = SettingValue{.text = {}, .ticked = IsSettingOn(window, field.setting)};
    } else {
      rules[field.setting] = SettingValue{.text = ReadSetting(window, field.setting)};
    }
  }
  return rules;
}

void ApplyRules(WindowOperations& window, const Rules& rules) {
  for (const SettingField& field : AllSettings()) {
    // A setting without a value gets its text at start; a check box is not ticked.
    const std::optional<SettingValue>& value = rules[field.setting];
    // Every setting is written, so values from an earlier rules file never stay behind; a default
    // is stored as UTF-8 and converted to GBK here.
    WriteSetting(window, field.setting, value ? *value : SettingValue{.text = Utf8ToGbk(field.defaultUtf8)});
  }
}

std::vector<Setting> MissingSettings(const Rules& rules) {
  // Settings without a value, in AllSettings order.
  std::vector<Setting> missing;
  for (const SettingField& field : AllSettings()) {
    if (!rules[field.setting]) missing.push_back(field.setting);
  }
  return missing;
}

std::string RulesOpenedLog(const fs::path& file, const Rules& rules) {
  // Both parts are GBK, so they join as they are.
  return Utf8ToGbk(WordingFilled(Wording::rulesOpenedLog, {Utf8OfPath(file)})) + RulesWarningsLog(rules);
}

std::string RulesWarningsLog(const Rules& rules) {
  std::string log;
  // One line per unknown key, then one line naming all missing keys joined by "、"; the log is
  // built in UTF-8, converted to GBK once, and is empty when nothing is wrong.
  for (const std::string& key : rules.unknownKeys) log += WordingFilled(Wording::rulesUnknownKeyLog, {key});
  const std::vector<Setting> missing = MissingSettings(rules);
  if (!missing.empty()) {
    std::string keys;
    for (const Setting setting : missing) {
      if (!keys.empty()) keys += "、";
      keys += SettingFieldOf(setting).field;
    }
    log += WordingFilled(Wording::rulesMissingKeysLog, {keys});
  }
  return Utf8ToGbk(log);
}

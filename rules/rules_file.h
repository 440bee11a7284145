// rules/ reads and writes rules files and sets the window from them.
//
// Rules files: every setting of the settings table in one UTF-8 JSON file that
// a person can read and edit, so a site is set up once and collected again from
// the window or from a terminal.
//
//   {
//       "format": "gleaner-rules",
//       "version": 1,
//       "urlTemplate": "http://127.0.0.1:8808/news/?page=(*)",
//       "startPage": "1",
//       "regionBefore": ["<div id=\"wrapper\">"],
//       "useDigitRunFilter": false,
//       ...
//   }
//
// One key per setting, named and ordered as the settings table has them. A
// multi-line box is an array of its lines (its text split at every "\r\n", so
// empty lines and a last empty line stay); an integer box is a string, exactly
// as typed ("04" stays "04"); a check box is a boolean; every other box is a
// string. A setting beyond the client area is written as a box of its kind
// would be (an integer as a string of digits, a flag as a boolean, a choice as
// one of its texts).
//
// Box texts are GBK; the file holds them as Unicode. The way there and back is
// lossless for every box text: a byte that is no GBK character is written as
// the JSON escape "\udc80".."\udcff" (the code unit the window shows it as) and
// read back as that byte. A character that GBK lacks, typed into a file by
// hand, becomes "?", as it would typed into the box; a box text ends at a
// "\u0000", as every text does.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "run/collection_settings.h"
#include "run/setting_values.h"
#include "run/window_operations.h"
#include "store/result.h"

inline constexpr std::string_view kRulesFormatKey = "format";
inline constexpr std::string_view kRulesFormatName = "gleaner-rules";
inline constexpr std::string_view kRulesVersionKey = "version";
inline constexpr int kRulesVersion = 1;
// Settings take a few kilobytes; anything far larger is not a rules file and
// is refused before it is read.
inline constexpr std::int64_t kMaxRulesFileBytes = 1 << 20;

// The rules of a file, or why not: one UTF-8 line naming the file, the key or
// the line and column, and what was expected.
using RulesReading = Result<Rules, std::string>;

// Whether `text` is what a rules file may hold for an integer setting: digits,
// a "-" first allowed.
bool IsIntegerText(const QString& text);

// Reads and checks a rules file. A file that cannot be read, is larger than
// kMaxRulesFileBytes, is empty or no valid JSON, is no rules file of this
// version, or has a value of the wrong type gives an error and no rules.
RulesReading ReadRulesFile(const std::filesystem::path& file);

// The same for the bytes of a file; `fileName` names it in the error.
RulesReading ParseRules(std::string_view json, std::string_view fileName);

// The rules as the text of a rules file: every setting that has a value, in
// the table's order, after the format and version keys. UTF-8, LF line ends.
std::string RulesJson(const Rules& rules);

// Writes RulesJson(rules) to `file` atomically. Succeeds when it is on disk
// whole; otherwise the problem is the system's reason.
Result<void, std::error_code> WriteRulesFile(const std::filesystem::path& file, const Rules& rules);

// Every setting as the window's controls and kept settings hold it now.
Rules CollectRules(WindowOperations& window);

// Sets every control and kept setting of the settings table from the rules. A
// setting the rules have no value for gets its text at start, from the
// settings table (a check box: not ticked), so that opening a file always
// gives the same window whatever it showed before.
void ApplyRules(WindowOperations& window, const Rules& rules);

// The settings the rules have no value for, in the table's order.
std::vector<Setting> MissingSettings(const Rules& rules);

// The log lines (GBK) after opening `file`: the file's name, every unknown key
// and the keys that were missing.
std::string RulesOpenedLog(const std::filesystem::path& file, const Rules& rules);
// The warnings among them (GBK): every unknown key and the keys that were missing.
std::string RulesWarningsLog(const Rules& rules);

// The settings beyond the client area as options of gleaner-collect: one per
// row of the settings table, named after its rules-file key ("--delayMs N";
// fileEncoding is also, and first, "--encoding", bookOrder "--book-order"),
// with the settings dialog's label as its help. A value given on the command
// line replaces the rules file's; true, false and a choice may be written in
// any case.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "run/collection_settings.h"

struct SettingOption {
  Setting setting;
  QCommandLineOption option;
};

std::vector<SettingOption> SettingOptions();

// A setting and its value as the window keeps it (GBK; "1" or "" for a flag).
using GivenSetting = std::pair<Setting, std::string>;

// The values of the options that were given, in the table's order. Nothing,
// after a message on standard error, when a value does not fit its setting.
std::optional<std::vector<GivenSetting>> GivenSettings(const QCommandLineParser& parser,
                                                       const std::vector<SettingOption>& options);

// Whether any of the options was given.
bool AnySettingGiven(const QCommandLineParser& parser, const std::vector<SettingOption>& options);

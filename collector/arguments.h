// collector/ is gleaner-collect: its commands, the report a run gives a
// terminal, stop signals and terminal escaping.
//
// The command line of gleaner-collect, parsed once into the arguments of the
// one command it names, each command with its own options:
//   gleaner-collect RULES [--out DIR] [--book NAME] [--new-only] [--limit N] [--url ADDRESS]
//                   [--quiet] [SETTING…]                    collect
//   gleaner-collect RULES --test [--quiet] [SETTING…]        the six step tests
//   gleaner-collect --suggest TEMPLATE [--start N] [--step N] [--target N]
//                   [--write FILE] [--quiet]               自动识别
//   gleaner-collect --history DIR                           the runs DIR's state store recorded
//   gleaner-collect --export DIR [--format csv|jsonl]       the articles it recorded
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "collector/setting_options.h"

// What the commands that read a rules file share.
struct RulesFileArguments {
  QString rulesPath;
  std::vector<GivenSetting> settings;  // settings beyond the client area given as options (--delayMs N, ...)
  bool quiet = false;
};

struct CollectArguments {
  RulesFileArguments rules;
  QString outputFolder;    // empty: the rules' output folder below the desktop
  QString bookName;        // empty, or the book to make of the saved articles
  bool newOnly = false;    // skip the articles the folder's store records as saved
  std::int64_t limit = 0;  // more than 0: stop once this many articles are saved
  QString articleAddress;  // not empty: collect this one article page, no listing page
};

struct TestArguments {
  RulesFileArguments rules;
};

struct SuggestArguments {
  // The listing template and step 1's page numbers (empty: the setting's default).
  QString urlTemplate, startPage, pageStep, targetPage;
  QString rulesToWrite;  // empty: standard output
  bool quiet = false;
};

// --history and --export: the folder whose store is read.
struct HistoryArguments {
  QString storeFolder;
};

enum class ExportFormat { csv, jsonl };

struct ExportArguments {
  QString storeFolder;
  ExportFormat format = ExportFormat::csv;
};

using Arguments = std::variant<CollectArguments, TestArguments, SuggestArguments, HistoryArguments, ExportArguments>;

// --help and --version print and end the program here. Nothing (after a
// message on standard error) on a usage error.
std::optional<Arguments> ParseArguments(const QCoreApplication& application);

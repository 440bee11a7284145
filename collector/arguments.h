// The command line of gleaner-collect, parsed once into what each command needs:
//   gleaner-collect RULES [--out DIR] [--book NAME] [--quiet] [SETTING…]  collect
//   gleaner-collect RULES --test [--quiet] [SETTING…]        the six step tests
//   gleaner-collect --suggest TEMPLATE [--start N] [--step N] [--target N]
//                   [--write FILE] [--quiet]               自动识别
//   gleaner-collect --history DIR                           the runs DIR's state store recorded
//   gleaner-collect --export DIR [--format csv|jsonl]       the articles it recorded
// A run also takes --new-only (skip what the store records as saved).
#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>
#include <vector>

#include "collector/setting_options.h"

enum class Command { collect, test, suggest, history, exportArticles };

enum class ExportFormat { csv, jsonl };

struct Arguments {
  Command command = Command::collect;
  bool quiet = false;
  // collect and test
  QString rulesPath;
  QString outputFolder;                // empty: the rules' output folder below the desktop
  std::vector<GivenSetting> settings;  // settings beyond the client area given as options (--delayMs N, ...)
  QString bookName;                    // collect: empty, or the book to make of the saved articles
  // suggest: the listing template, step 1's page numbers (empty: the
  // setting's default) and the file to write (empty: standard output).
  QString urlTemplate, startPage, pageStep, targetPage;
  QString rulesToWrite;
  // collect: skip the articles the folder's store records as saved.
  bool newOnly = false;
  // history and export: the folder whose store is read.
  QString storeFolder;
  ExportFormat exportFormat = ExportFormat::csv;
};

// --help and --version print and end the program here. Nothing (after a
// message on standard error) on a usage error.
std::optional<Arguments> ParseArguments(const QCoreApplication& application);

// The command line of gleaner-collect, parsed once into what each command needs:
//   gleaner-collect RULES [--out DIR] [--quiet] [SETTING…]  collect
//   gleaner-collect RULES --test [--quiet] [SETTING…]        the six step tests
//   gleaner-collect --suggest TEMPLATE [--start N] [--step N] [--target N]
//                   [--write FILE] [--quiet]               自动识别
#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>
#include <vector>

#include "collector/setting_options.h"

enum class Command { collect, test, suggest };

struct Arguments {
  Command command = Command::collect;
  bool quiet = false;
  // collect and test
  QString rulesPath;
  QString outputFolder;                // empty: the rules' output folder below the desktop
  std::vector<GivenSetting> settings;  // settings beyond the client area given as options (--delayMs N, ...)
  // suggest: the listing template, step 1's page numbers (empty: the
  // setting's default) and the file to write (empty: standard output).
  QString urlTemplate, startPage, pageStep, targetPage;
  QString rulesToWrite;
};

// --help and --version print and end the program here. Nothing (after a
// message on standard error) on a usage error.
std::optional<Arguments> ParseArguments(const QCoreApplication& application);

// gleaner-collect as a child process, as a user or cron starts it: the real
// binary, with no display of any kind in its environment and a home folder of
// the test's own.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

#include "rules/rules_file.h"
#include "run/collection_settings.h"
#include "run/memory_window.h"
#include "text/gbk_codec.h"
#include "text/utf8_path.h"

struct CollectorResult {
  int status = -1;  // the exit status; -1 when the program did not exit normally
  std::string out;  // standard output
  std::string err;  // standard error
};

// The environment of the child: this process's, without any display, with
// the home folder (and so the desktop folder) in `home`, as PointHomeAt
// (tests/support/home_folder.h) sets it.
inline QProcessEnvironment CollectorEnvironment(const std::filesystem::path& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(name);
  environment.insert("HOME", QString::fromStdString(Utf8OfPath(home)));
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString(Utf8OfPath(home / ".config")));
  return environment;
}

inline QStringList Arguments(const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  return list;
}

// Starts gleaner-collect without waiting for it.
inline void StartCollector(QProcess& process, const std::vector<std::string>& arguments,
                           const std::filesystem::path& home) {
  process.setProcessEnvironment(CollectorEnvironment(home));
  process.start(QStringLiteral(GLEANER_COLLECT), Arguments(arguments));
}

inline CollectorResult Finished(QProcess& process) {
  process.waitForFinished(120'000);  // a bound for hangs only
  CollectorResult result;
  if (process.exitStatus() == QProcess::NormalExit && process.state() == QProcess::NotRunning) {
    result.status = process.exitCode();
  }
  result.out = process.readAllStandardOutput().toStdString();
  result.err = process.readAllStandardError().toStdString();
  return result;
}

// Runs gleaner-collect to its end.
inline CollectorResult RunCollector(const std::vector<std::string>& arguments, const std::filesystem::path& home) {
  QProcess process;
  StartCollector(process, arguments, home);
  return Finished(process);
}

// Writes a rules file of the settings' defaults with `changes` (setting, UTF-8
// text as the box would show it) applied.
inline void WriteRules(const std::filesystem::path& file, const std::vector<std::pair<Setting, std::string>>& changes) {
  MemoryWindow window;
  for (const auto& [setting, utf8] : changes) window.Text(SettingFieldOf(setting).control) = Utf8ToGbk(utf8);
  EXPECT_TRUE(WriteRulesFile(file, CollectRules(window))) << file;
}

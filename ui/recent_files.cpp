#include "ui/recent_files.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include "qt_utf8/qt_path.h"

namespace fs = std::filesystem;

namespace {

constexpr char kRecentKey[] = "rules/recentFiles";

// Located afresh at every use: QSettings' own default path is fixed at its
// first use and would not follow a changed configuration folder.
QSettings ProgramSettings() {
  return QSettings(
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/gleaner/gleaner.conf"),
      QSettings::IniFormat);
}

}  // namespace

QString PathToQString(const fs::path& file) { return QStringFromPath(file); }

fs::path QStringToPath(const QString& file) { return PathFromQString(file); }

std::vector<fs::path> RecentRulesFiles() {
  std::vector<fs::path> files;
  for (const QString& file : ProgramSettings().value(kRecentKey).toStringList()) files.push_back(QStringToPath(file));
  return files;
}

void AddRecentRulesFile(const fs::path& file) {
  QSettings settings = ProgramSettings();
  QStringList files = settings.value(kRecentKey).toStringList();
  const QString added = PathToQString(fs::absolute(file).lexically_normal());
  files.removeAll(added);
  files.prepend(added);
  while (files.size() > kMaxRecentFiles) files.removeLast();
  settings.setValue(kRecentKey, files);
}

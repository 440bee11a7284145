#include "ui/recent_files.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

namespace fs = std::filesystem;

namespace {

constexpr char kRecentKey[] = "rules/recentFiles";

QSettings ProgramSettings() { return QSettings(QSettings::UserScope, QStringLiteral("gleaner"), QStringLiteral("gleaner")); }

}  // namespace

QString PathToQString(const fs::path& file) { return QFile::decodeName(QByteArray::fromStdString(file.string())); }

fs::path QStringToPath(const QString& file) { return fs::path(QFile::encodeName(file).toStdString()); }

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

// The rules files opened or saved last, most recent first, kept in the
// platform's usual settings place (on Linux ~/.config/gleaner/gleaner.conf).
#pragma once

#include <QString>
#include <filesystem>
#include <vector>

inline constexpr int kMaxRecentFiles = 8;

std::vector<std::filesystem::path> RecentRulesFiles();

// Puts `file` (made absolute) first, once, and keeps at most kMaxRecentFiles.
void AddRecentRulesFile(const std::filesystem::path& file);

// A file name as Qt shows and takes it, and back, byte for byte.
QString PathToQString(const std::filesystem::path& file);
std::filesystem::path QStringToPath(const QString& file);

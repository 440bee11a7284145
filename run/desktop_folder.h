// Where the output folder lives.
#pragma once

#include <filesystem>
#include <string_view>

// The current user's desktop folder; the home folder when there is none.
std::filesystem::path DesktopFolder();

// The output folder a run writes to: the output folder text (GBK) taken as a
// path below the desktop folder; leading separators do not make it absolute,
// and an empty text is the desktop folder itself.
std::filesystem::path OutputFolderBelowDesktop(std::string_view folderText);

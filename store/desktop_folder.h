// Where the output folder lives.
#pragma once

#include <filesystem>
#include <string_view>

// The current user's desktop folder; the home folder when there is none.
std::filesystem::path DesktopFolder();
// Whether the desktop folder exists (DesktopFolder is not the home folder instead).
bool HasDesktopFolder();
// Where the desktop folder would be, whether it exists or not.
std::filesystem::path DesktopFolderWanted();

// The folder that the output-folder text names below `desktop`. Both "/" and
// "\" separate folders, as users of a desktop tool type them ("文章\2024" is two
// nested folders); empty and "." parts are ignored, and ".." is the folder
// above. A leading separator does not make the text absolute. `folderText` is
// GBK; a byte that is not valid GBK becomes "_" in the folder name.
std::filesystem::path OutputFolderPath(const std::filesystem::path& desktop, std::string_view folderText);

// Whether the output-folder text (GBK) has a ".." part, which would climb out
// of the desktop folder.
bool HasParentFolderPart(std::string_view folderText);

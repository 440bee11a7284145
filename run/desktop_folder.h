// Where the output folder lives.
#pragma once

#include <filesystem>

// The current user's desktop folder; the home folder when there is none.
std::filesystem::path DesktopFolder();

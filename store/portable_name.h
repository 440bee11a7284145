// One rule for the names Gleaner gives files and folders in an output folder,
// the same on every system, so that a folder moved between Debian and Windows
// keeps its names and no name means something else on Windows:
// - a character Windows refuses in a name (< > : " / \ | ? * and the control
//   characters) becomes "_": ":" would open a hidden stream of another file,
//   "\" a subfolder;
// - a name Windows keeps for a device (CON, PRN, AUX, NUL, COM1…COM9,
//   LPT1…LPT9, in any case, whatever extension follows and with spaces
//   before it) gets "_" in front: "CON.txt" would write to the console;
// - a dot or a space at the end, which Windows drops (so "a." and "a" would be
//   one name), becomes "_";
// - names that differ only in the case of their letters are one file on
//   Windows, so no two files are given such names.
#pragma once

#include <string>
#include <string_view>

// `name` (UTF-8) with the refused characters replaced, and nothing else: for
// a piece of a name that does not end it.
std::string PortableCharacters(std::string_view name);

// Whether Windows takes `name` for a device.
bool IsDeviceName(std::string_view name);

// The whole rule for one name (UTF-8, no folder): the refused characters and
// the dots and spaces at the end replaced, "_" in front of a device name.
std::string PortableName(std::string_view name);

// `name` (UTF-8) as a file system that ignores case compares it: two names
// with the same folded form are one file on Windows.
std::string CaseFoldedName(std::string_view name);

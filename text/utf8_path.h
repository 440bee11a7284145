// File names as UTF-8 texts, the same on every system: a path made from a
// std::string or read with .string() takes the bytes as the C library's
// locale reads them, which on Windows is neither UTF-8 nor able to hold
// every name. Every name the program builds, stores or shows passes here.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

std::filesystem::path PathFromUtf8(std::string_view utf8);

std::string Utf8OfPath(const std::filesystem::path& path);

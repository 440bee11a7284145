// epubcheck (the Debian package), run on an EPUB file when it is installed.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// The package installs a jar; it runs through java whether or not jar files
// are registered as executables.
inline constexpr const char* kEpubcheckJar = "/usr/share/java/epubcheck.jar";

inline bool EpubcheckInstalled() {
  return std::filesystem::exists(kEpubcheckJar) && std::system("java -version >/dev/null 2>&1") == 0;
}

// Whether epubcheck accepts `file`, with no error or warning; its report goes to `report`.
inline bool EpubcheckAccepts(const std::filesystem::path& file, std::string& report) {
  const std::string command = std::string("java -jar ") + kEpubcheckJar + " '" + file.string() + "' 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) report.append(buffer, got);
  const int status = pclose(pipe);
  return status == 0 && report.find("WARNING") == std::string::npos;
}

/*
 * Writes each message with the program's name before it and a newline after it to standard error,
 * in one fwrite call.
 */
#include "collector/error_message.h"

#include <cstdio>
#include <string>

void PrintError(std::string_view utf8) {
  const std::string line = "gleaner-collect: " + std::string(utf8) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

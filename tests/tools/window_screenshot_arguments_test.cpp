// gleaner-window-screenshot as a user types it: an argument that looks like an
// option is refused before any window is drawn, and no file of that name is
// written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/temporary_folder.h"

namespace {

struct Outcome {
  int status = -1;
  std::string err;
};

// Runs the tool in `folder` with `argument`, standard error captured.
Outcome RunScreenshot(const std::filesystem::path& folder, const std::string& argument) {
  const std::string command = "cd '" + folder.string() +
                              "' && QT_QPA_PLATFORM=offscreen '" GLEANER_WINDOW_SCREENSHOT "' '" + argument +
                              "' 2>&1 >/dev/null";
  Outcome outcome;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  std::array<char, 512> buffer{};
  while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
    outcome.err.append(buffer.data(), read);
  const int wait = pclose(pipe);
  outcome.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  return outcome;
}

TEST(WindowScreenshotArguments, AnArgumentStartingWithADashIsRefusedAndNothingIsWritten) {
  for (const std::string argument : {"--help", "-h", "-"}) {
    SCOPED_TRACE(argument);
    TemporaryFolder folder;
    const Outcome outcome = RunScreenshot(folder.Path(), argument);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find(argument + " is not a file name"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("usage: gleaner-window-screenshot [FILE.png]"), std::string::npos) << outcome.err;
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  }
}

}  // namespace

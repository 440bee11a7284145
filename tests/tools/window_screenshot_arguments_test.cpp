// gleaner-window-screenshot as a user types it: an argument that looks like an
// option is refused before any window is drawn, and no file of that name is
// written.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <filesystem>
#include <string>

#include "tests/support/temporary_folder.h"
#include "text/utf8_path.h"

namespace {

struct Outcome {
  int status = -1;
  std::string err;
};

// Runs the tool in `folder` with `argument`, standard error captured.
Outcome RunScreenshot(const std::filesystem::path& folder, const std::string& argument) {
  QProcess tool;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  tool.setProcessEnvironment(environment);
  tool.setWorkingDirectory(QString::fromStdString(Utf8OfPath(folder)));
  tool.setStandardOutputFile(QProcess::nullDevice());
  tool.start(QStringLiteral(GLEANER_WINDOW_SCREENSHOT), {QString::fromStdString(argument)});
  Outcome outcome;
  if (!tool.waitForFinished(60'000)) return outcome;  // a bound for hangs only
  outcome.err = tool.readAllStandardError().toStdString();
  if (tool.exitStatus() == QProcess::NormalExit) outcome.status = tool.exitCode();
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

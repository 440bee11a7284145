// The bash completion of gleaner-collect, loaded by bash-completion as the
// package installs it, asked what it offers after each kind of option: the
// names of options, the values of options that take one of a few, folders.
#include <gtest/gtest.h>

#include <QProcess>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kBashCompletion = "/usr/share/bash-completion/bash_completion";

// What completing the last of `words` (after "gleaner-collect") offers, one per line, sorted.
std::string Offered(const std::vector<std::string>& words, const fs::path& folder) {
  const std::string script = std::string("source ") + kBashCompletion + "\nsource \"$1\"\nshift\n" +
                             "COMP_WORDS=(\"$@\")\n"
                             "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                             "COMP_LINE=\"${COMP_WORDS[*]}\"\n"
                             "COMP_POINT=${#COMP_LINE}\n"
                             "_gleaner_collect \"$1\" \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\"\n"
                             "printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort\n";
  QStringList arguments{QStringLiteral("-c"), QString::fromStdString(script), QStringLiteral("bash"),
                        QStringLiteral(GLEANER_SOURCE_DIR "/packaging/gleaner-collect.bash-completion"),
                        QStringLiteral(GLEANER_COLLECT)};
  for (const std::string& word : words) arguments << QString::fromStdString(word);
  QProcess bash;
  bash.setWorkingDirectory(QString::fromStdString(Utf8OfPath(folder)));
  bash.start(QStringLiteral("bash"), arguments);
  bash.waitForFinished(60'000);
  return bash.readAllStandardOutput().toStdString();
}

TEST(BashCompletion, CompletesOptionsTheirChoicesAndFolders) {
  if (!fs::exists(kBashCompletion)) {
    std::printf("bash-completion is not installed: the completion was not tried\n");
    GTEST_SKIP();
  }
  TemporaryFolder folder;
  fs::create_directory(folder.Path() / u8"站点");
  WriteBytes(folder.Path() / "a.rules.json", "");
  const struct {
    std::vector<std::string> words;
    std::string offered;
  } cases[] = {
      {{"--format", ""}, "csv\njsonl\n"},
      {{"--encoding", ""}, "GBK\nUTF-8\n"},
      {{"--fileEncoding", "u"}, "\n"},  // choices are offered as the program spells them
      {{"--fileEncoding", "U"}, "UTF-8\n"},
      {{"--obeyRobots", ""}, "false\ntrue\n"},
      {{"--book-order", "r"}, "reverse\n"},
      {{"--bodyCleaning", ""}, "原样\n段落\n"},
      {{"--delayMs", ""}, "\n"},  // a number is the user's
      {{"--out", ""}, "站点\n"},
      {{"--book-o"}, "--book-order\n"},
      {{""}, "a.rules.json\n站点\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = {"gleaner-collect"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    EXPECT_EQ(Offered(words, folder.Path()), c.offered) << c.words.front();
  }
}

}  // namespace

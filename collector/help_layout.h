// The options and arguments of --help laid out for a terminal, in columns
// counted as a terminal shows them: a Chinese character takes two. Qt's own
// help counts characters, which sets the description after a Chinese value
// name ("<段落|原样>") out of line and lets Chinese descriptions run past the
// edge of the terminal.
#pragma once

#include <QCommandLineOption>
#include <QString>
#include <vector>

struct HelpEntry {
  QString label;        // "--out <DIR>", "-h, --help", "RULES"
  QString description;  // one paragraph
};

// The label --help gives `option`: its names ("-" before a one-letter name,
// "--" before the others, joined by ", ") and its value name in angle brackets.
QString OptionLabel(const QCommandLineOption& option);

// The columns a terminal gives `text`: two for a wide or fullwidth character
// (Chinese, Japanese and Korean, fullwidth forms), one for any other.
int TerminalColumns(QStringView text);

// The "Options:" block, then the "Arguments:" block (left out when there is no
// argument), each entry a label indented by two and its description in a
// column after the longest label (at most 50 columns wide, a longer label then
// has its description on the next line), wrapped within `width` columns: at a
// space, or between two Chinese characters, never before closing punctuation.
QString HelpBlocks(const std::vector<HelpEntry>& options, const std::vector<HelpEntry>& arguments, int width = 79);

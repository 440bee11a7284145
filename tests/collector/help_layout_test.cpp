// --help in terminal columns: descriptions in line after labels of any
// language, wrapped within the width, nothing lost at a line break.
#include "collector/help_layout.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The entries' lines of a block, without its heading.
QStringList EntryLines(const QString& block) {
  QStringList lines = block.split(u'\n', Qt::SkipEmptyParts);
  lines.removeIf([](const QString& line) { return line.endsWith(u':'); });
  return lines;
}

TEST(HelpLayout, ColumnsCountWideCharactersTwice) {
  EXPECT_EQ(TerminalColumns(u"--out <DIR>"), 11);
  EXPECT_EQ(TerminalColumns(u"<段落|原样>"), 11);
  EXPECT_EQ(TerminalColumns(u"（ＡＢ），"), 10);
  EXPECT_EQ(TerminalColumns(u"한글"), 4);
  EXPECT_EQ(TerminalColumns(u""), 0);
}

TEST(HelpLayout, DescriptionsStandInOneColumnAndWrapWithinTheWidth) {
  const std::vector<HelpEntry> options = {
      {OptionLabel(QCommandLineOption(QStringLiteral("bodyCleaning"), QString(), QStringLiteral("段落|原样"))),
       QStringLiteral("正文清理，代替规则文件中的设置。")},
      {OptionLabel(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QString())),
       QStringLiteral("采集后把输出目录记录的全部文章按书中章节的顺序（见下）合并成书：在输出目录写 NAME.txt 和 "
                      "NAME.epub，代替 --book-order 的设置。")},
      {QStringLiteral("--url <ADDRESS>"), QStringLiteral("Only the article at ADDRESS, written into the output "
                                                         "folder, an English description long enough to wrap.")},
  };
  const QString help = HelpBlocks(options, {{QStringLiteral("RULES"), QStringLiteral("规则文件")}}, 60);
  EXPECT_TRUE(help.startsWith(u"Options:\n  --bodyCleaning <段落|原样>  正文清理")) << help.toStdString();
  // The labels are padded to the widest one, "--bodyCleaning <段落|原样>" of 26 columns.
  EXPECT_TRUE(help.contains(QStringLiteral("\n  -h, --help") + QString(18, u' ') + QStringLiteral("采集后")))
      << help.toStdString();
  EXPECT_TRUE(
      help.contains(QStringLiteral("\n\nArguments:\n  RULES") + QString(23, u' ') + QStringLiteral("规则文件\n")))
      << help.toStdString();

  const int column = 2 + TerminalColumns(u"--bodyCleaning <段落|原样>") + 2;
  QString rejoined;
  for (const QString& line : EntryLines(help)) {
    SCOPED_TRACE(line.toStdString());
    EXPECT_LE(TerminalColumns(line), 60);
    // The description starts at the same column on every line, after a space.
    int at = 0;
    qsizetype index = 0;
    while (index < line.size() && at < column) at += TerminalColumns(QStringView(line).mid(index++, 1));
    EXPECT_EQ(at, column);
    ASSERT_LT(index, line.size());
    EXPECT_EQ(line[index - 1], u' ');
    EXPECT_NE(line[index], u' ');
    EXPECT_FALSE(QStringView(u"，。）：").contains(line[index])) << "a line starts with closing punctuation";
    rejoined += line.mid(index) + u'|';
  }
  // A line breaks at a space (which it drops) or between wide characters: the words are whole.
  for (const char16_t* word : {u"NAME.txt", u"NAME.epub，", u"--book-order", u"ADDRESS,", u"description"}) {
    EXPECT_TRUE(rejoined.contains(word)) << QString::fromUtf16(word).toStdString() << "\n" << rejoined.toStdString();
  }
}

TEST(HelpLayout, ALabelWiderThanTheColumnHasItsDescriptionOnTheNextLine) {
  const QString wide = QStringLiteral("--a-very-long-option-name-that-nobody-would-type <VALUE>");
  const QString help =
      HelpBlocks({{QStringLiteral("--out <DIR>"), QStringLiteral("Where.")}, {wide, QStringLiteral("What.")}}, {});
  EXPECT_EQ(help, QStringLiteral("Options:\n"
                                 "  --out <DIR>                                         Where.\n"
                                 "  --a-very-long-option-name-that-nobody-would-type <VALUE>\n"
                                 "                                                      What.\n"));
}

}  // namespace

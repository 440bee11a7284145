#include "collector/help_layout.h"

#include <QStringList>
#include <algorithm>

namespace {

constexpr int kIndent = 2;
constexpr int kGap = 2;
constexpr int kWidestLabel = 50;

bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Punctuation that closes what comes before it: a line never starts with it.
bool ClosesAWord(char32_t c) { return QStringView(u"，。、；：！？）】」』》,.;:!?)").contains(QChar(c)); }

// A description cut into the pieces a line may end after: a run of narrow
// characters without a space (a word), or one wide character, each with the
// closing punctuation that follows it; and whether a space came before it.
struct Piece {
  QString text;
  bool spaceBefore = false;
};

std::vector<Piece> Pieces(const QString& description) {
  std::vector<Piece> pieces;
  bool spaceBefore = false;
  bool inWord = false;  // the last piece is a word that goes on
  for (const char32_t c : description.toUcs4()) {
    const QString character = QString::fromUcs4(&c, 1);
    if (c == U' ' || c == U'\n' || c == U'\t') {
      spaceBefore = !pieces.empty();
      inWord = false;
      continue;
    }
    if (ClosesAWord(c) && !spaceBefore && !pieces.empty()) {
      pieces.back().text += character;
      inWord = !IsWide(c);
      continue;
    }
    if (!IsWide(c) && inWord && !spaceBefore) {
      pieces.back().text += character;
      continue;
    }
    pieces.push_back({character, spaceBefore});
    spaceBefore = false;
    inWord = !IsWide(c);
  }
  return pieces;
}

// `description` in lines of at most `width` columns (a piece wider than that
// has a line of its own).
QStringList Wrapped(const QString& description, int width) {
  QStringList lines;
  QString line;
  int used = 0;
  for (const Piece& piece : Pieces(description)) {
    const int columns = TerminalColumns(piece.text);
    const int space = piece.spaceBefore && !line.isEmpty() ? 1 : 0;
    if (!line.isEmpty() && used + space + columns > width) {
      lines.push_back(line);
      line.clear();
      used = 0;
    } else if (space) {
      line += u' ';
      used += 1;
    }
    line += piece.text;
    used += columns;
  }
  if (!line.isEmpty() || lines.isEmpty()) lines.push_back(line);
  return lines;
}

QString Block(const QString& heading, const std::vector<HelpEntry>& entries, int labelColumns, int width) {
  const int descriptionColumn = kIndent + labelColumns + kGap;
  const QString indent(descriptionColumn, u' ');
  QString block = heading + u'\n';
  for (const HelpEntry& entry : entries) {
    QString first = QString(kIndent, u' ') + entry.label;
    const int labelWidth = TerminalColumns(entry.label);
    const QStringList lines = Wrapped(entry.description, std::max(20, width - descriptionColumn));
    if (labelWidth > labelColumns) {
      block += first + u'\n';
      first = indent;
    } else {
      first += QString(labelColumns - labelWidth + kGap, u' ');
    }
    block += first + lines.front() + u'\n';
    for (qsizetype i = 1; i < lines.size(); ++i) block += indent + lines[i] + u'\n';
  }
  return block;
}

}  // namespace

QString OptionLabel(const QCommandLineOption& option) {
  QStringList names;
  for (const QString& name : option.names()) {
    names.push_back((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
  }
  QString label = names.join(QStringLiteral(", "));
  if (!option.valueName().isEmpty()) label += QStringLiteral(" <") + option.valueName() + u'>';
  return label;
}

int TerminalColumns(QStringView text) {
  int columns = 0;
  for (const char32_t c : text.toUcs4()) columns += IsWide(c) ? 2 : 1;
  return columns;
}

QString HelpBlocks(const std::vector<HelpEntry>& options, const std::vector<HelpEntry>& arguments, int width) {
  int labelColumns = 0;
  for (const auto* entries : {&options, &arguments}) {
    for (const HelpEntry& entry : *entries) labelColumns = std::max(labelColumns, TerminalColumns(entry.label));
  }
  labelColumns = std::min(labelColumns, kWidestLabel);
  QString help = Block(QStringLiteral("Options:"), options, labelColumns, width);
  if (!arguments.empty()) help += u'\n' + Block(QStringLiteral("Arguments:"), arguments, labelColumns, width);
  return help;
}

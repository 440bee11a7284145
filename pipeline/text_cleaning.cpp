#include "pipeline/text_cleaning.h"

#include "pipeline/blank_line_scanner.h"
#include "pipeline/markup_scanner.h"
#include "pipeline/readable_text.h"
#include "pipeline/replacement_table.h"

namespace {

// The characters a file name cannot hold, blanks and line breaks, and some
// years. Markup is gone before "<" and ">" become book-title marks.
const PreparedTable& TitleTable() {
  static const PreparedTable table = GbkTable({
      {"/", "", true},        {"\\", "", true},       {":", "：", true},      {"*", "", true},
      {"?", "？", true},      {"\"", "", true},       {"<", "《", true},      {">", "》", true},
      {"|", "", true},        {"2012", "2017", true}, {"2013", "2017", true}, {"2014", "2017", true},
      {"2015", "2017", true}, {"2016", "2017", true}, {"\r\n", "", true},     {" ", "", true},
      {"\t", "", true},       {"\n", "", true},       {"　", "", true},  // the full-width space
  });
  return table;
}

const PreparedTable& BodyYearTable() {
  static const PreparedTable table = GbkTable({
      {"2000", "2016", true},
      {"2001", "2016", true},
      {"2002", "2016", true},
      {"2003", "2016", true},
      {"2004", "2016", true},
      {"2005", "2016", true},
      {"2006", "2016", true},
      {"2007", "2016", true},
      {"2008", "2016", true},
      {"2009", "2016", true},
      {"2010", "2016", true},
      {"2011", "2016", true},
      {"2012", "2016", true},
      {"2013", "2016", true},
      {"2014", "2016", true},
      {"2015", "2016", true},
  });
  return table;
}

std::string TextOfMarkup(std::string_view html, MarkupCleaning cleaning, StandInTable* standIns) {
  return cleaning == MarkupCleaning::paragraphs ? ReadableText(html, standIns) : StripHtml(html);
}

}  // namespace

std::string StripHtml(std::string_view text) { return WithoutMarkup(text); }

std::string CleanTitle(std::string_view rawTitle, MarkupCleaning cleaning, StandInTable* standIns) {
  return ApplyReplacementTable(TextOfMarkup(rawTitle, cleaning, standIns), TitleTable());
}

std::string CleanBody(std::string_view rawBody, MarkupCleaning cleaning, StandInTable* standIns) {
  return TrimLineBreaks(ApplyReplacementTable(TextOfMarkup(rawBody, cleaning, standIns), BodyYearTable()));
}

std::string TrimLineBreaks(std::string_view text) {
  if (text.starts_with("\r\n")) text.remove_prefix(2);
  if (text.ends_with("\r\n")) text.remove_suffix(2);
  // From a line feed over the white space behind it to the last CR in that
  // white space: removing it leaves one CR LF where blank lines were.
  return WithoutBlankLines(text);
}

// Bodies built to make a backtracking matcher slow, cleaned exactly as the
// rules define: checked against hand-worked results on small bodies, against
// the regular-expression engine running the original patterns, and on a
// megabyte where the engine would have run into its limits.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pipeline/blank_line_scanner.h"
#include "pipeline/digit_run_scanner.h"
#include "pipeline/filter_rules.h"
#include "pipeline/markup_scanner.h"
#include "pipeline/text_cleaning.h"
#include "tests/regex/regex_matcher.h"
#include "tests/support/gbk_literal.h"
#include "tests/support/test_files.h"

namespace {

// Pairs a cleaning pass with a body and the result the rules require of it.
struct HostileCase {
  const char* name;
  std::function<std::string(const std::string&)> pass;
  std::string input, expected;
};

// Applies the window's initial find and replacement lines to a copy of the text.
std::string WithInitialRules(const std::string& text) {
  std::string body = text;
  return ApplyReplaceRules(body, Gbk("微软\r\n来源\r\ncnBeta\r\n "), "[weiruan]");
}

TEST(HostileBodies, CleanedAsTheRulesDefine) {
  // The entity case shows that 20 "&" and a ";" leave 11 "&", so only the last nine "&" with the
  // ";" form the removed match. A run of 30 digits goes as 11, 11 and then 8. A run of 27 digits
  // ends with 5, too short to remove.
  const HostileCase cases[] = {
      {"closing script tag, then opening ones: a tag, then tags without blocks", StripHtml,
       "</script>" + Repeat("<script>x", 4), "xxxx"},
      {"closing style tag, then opening ones", StripHtml, "</STYLE>" + Repeat("<style>x", 4), "xxxx"},
      {"a< without a final >", StripHtml, Repeat("a<", 4), Repeat("a<", 4)},
      {"a< with a final >: one tag from the first <", StripHtml, Repeat("a<", 4) + ">", "a"},
      {"<script with no > anywhere", StripHtml, Repeat("<script", 4), Repeat("<script", 4)},
      {"& without ;", StripHtml, Repeat("&", 20), Repeat("&", 20)},
      {"& run closed by one ;: the last nine go", StripHtml, Repeat("&", 20) + ";", Repeat("&", 11)},
      {"one character repeated", RemoveAdWords, Gbk("号号号号"), "    "},
      {"long digit run: 11, 11, then 8", RemoveDigitRuns, Repeat("7", 30), ""},
      {"long digit run: 11, 11, then 5 stay", RemoveDigitRuns, Repeat("7", 27), "77777"},
      {"line feeds before a CR: one match to the last CR", TrimLineBreaks, "a\r" + Repeat("\n", 6) + " \r\nb",
       "a\r\nb"},
      {"line feeds with no CR behind", TrimLineBreaks, "a\r" + Repeat("\n", 6) + "b", "a\r" + Repeat("\n", 6) + "b"},
      {"find text repeated", WithInitialRules, Gbk("微软微软微软"), "[weiruan][weiruan][weiruan]"},
  };
  // Each pass gets its input by const reference, so the case table itself is never changed.
  for (const HostileCase& c : cases) EXPECT_EQ(c.pass(c.input), c.expected) << c.name;
}

TEST(HostileBodies, ScannersAgreeWithTheEngineOnTheOriginalPatterns) {
  const std::string bodies[] = {
      "</script>" + Repeat("<script>x", 50),
      "</style>" + Repeat("<style>x", 50),
      Repeat("a<", 50),
      Repeat("a<", 50) + ">",
      Repeat("<script", 50),
      Repeat("&", 50) + ";",
      Repeat("&" + Gbk("一二三"), 20) + ";",
      Repeat("1234567890", 20),
      Repeat("\n", 200) + "x\r\n",
      Repeat("\n \t\r", 50) + "x",
  };
  for (const std::string& body : bodies) {
    // Each body goes through all three scanners, and each scanner's output must equal what the
    // regular-expression engine leaves after removing every match of the matching pattern.
    EXPECT_EQ(WithoutMarkup(body), RemoveAllMatches(kMarkupPattern, body)) << body;
    EXPECT_EQ(WithoutBlankLines(body), RemoveAllMatches(kBlankLinePattern, body)) << body;
    EXPECT_EQ(WithoutDigitRuns(body), RemoveAllMatches(kDigitRunPattern, body)) << body;
  }
}

TEST(HostileBodies, AMegabyteIsCleanedAsASmallBodyIs) {
  // Where the engine ran out of its time budget, the body came back with all
  // its markup.
  constexpr int kRepeats = (1 << 20) / 9;
  EXPECT_EQ(StripHtml("</script>" + Repeat("<script>x", kRepeats)), Repeat("x", kRepeats));
  EXPECT_EQ(StripHtml("</style>" + Repeat("<style>x", kRepeats)), Repeat("x", kRepeats));
  // A megabyte of line feeds between two CRs goes along with one CR, leaving "a\rb", as a short
  // body would.
  EXPECT_EQ(TrimLineBreaks("a\r" + Repeat("\n", 1 << 20) + "\rb"), "a\rb");
}

}  // namespace

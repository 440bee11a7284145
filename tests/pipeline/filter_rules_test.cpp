/*
 * Checks the body-cleaning step. Find lines are paired with replacement lines and applied in turn
 * to the body. Then come the optional filters for digit runs, ad words and URL parts, and
 * ApplyStepSix, which runs the rules first and then each ticked filter in a fixed order. Test
 * strings are written in Chinese and converted with Gbk, so the filters see two-byte characters as
 * they would in a page.
 */
#include "pipeline/filter_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/gbk_literal.h"

namespace {

// The window's initial find and replacement lines.
const std::string kInitialFindLines = Gbk("微软\r\n来源\r\ncnBeta\r\n ");
// With one replacement line against four find lines, find lines two to four have no partner, and
// their matches are deleted.
const std::string kInitialReplaceLines = "[weiruan]";

// Takes the body by value, so each case works on its own copy.
std::string Rules(std::string body, std::string_view findLines, std::string_view replaceLines) {
  return ApplyReplaceRules(body, findLines, replaceLines);
}

TEST(ApplyReplaceRules, Examples) {
  // In the first case, "微软" becomes "[weiruan]", while "来源", "cnBeta" and the blank are deleted,
  // which leaves "[weiruan]发布新品：". Rules apply in sequence: "a"→"b" then "b"→"c" turns "a" into
  // "c". An empty find line is skipped but still uses up its replacement line, so "b" pairs with
  // "y".
  struct Case {
    const char* name;
    std::string body, findLines, replaceLines, expected;
  } cases[] = {
      {"initial rules: missing replacements delete", Gbk("微软发布新品 来源：cnBeta"), kInitialFindLines,
       kInitialReplaceLines, Gbk("[weiruan]发布新品：")},
      {"exact case", "cnbeta", kInitialFindLines, kInitialReplaceLines, "cnbeta"},
      {"each rule works on the result before it", "a", "a\r\nb", "b\r\nc", "c"},
      {"replacement lines beyond the find lines are ignored", "ab", "a", "x\r\ny", "xb"},
      {"an empty find line changes nothing", "ab", "\r\nb", "x\r\ny", "ay"},
      {"no find lines", "ab", "", "x", "ab"},
      {"blanks are not trimmed", "a b", " ", "_", "a_b"},
  };
  for (const Case& c : cases) EXPECT_EQ(Rules(c.body, c.findLines, c.replaceLines), c.expected) << c.name;
}

TEST(ApplyReplaceRules, ReturnsTheResultAndLeavesTheBodyAlone) {
  const std::string body = "a-a";
  EXPECT_EQ(ApplyReplaceRules(body, "a", "b"), "b-b");
  EXPECT_EQ(body, "a-a");
}

TEST(RemoveDigitRuns, SixToElevenDigitsAtATime) {
  // Runs of 6 to 11 ASCII digits go, and longer runs are taken 11 at a time. 15 digits lose 11 and
  // keep the last 4, which is too short. 22 digits are two runs of 11. Full-width digits never
  // count.
  struct Case {
    std::string input, expected;
  } cases[] = {
      {"12345", "12345"},          {"123456", ""},
      {"123456789012345", "2345"}, {std::string(22, '7'), ""},
      {"tel123456789x", "telx"},   {Gbk("１２３４５６７"), Gbk("１２３４５６７")},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveDigitRuns(c.input), c.expected) << c.input;
}

TEST(RemoveAdWords, Examples) {
  // Longer words are removed before words they contain. Some removals leave blanks, as the
  // expected strings show. A word is matched only at a character boundary, never from the trail
  // byte of a two-byte character. The ASCII colon survives, a TAB becomes a blank, and "*",
  // brackets and "-" are deleted.
  struct Case {
    const char* name;
    std::string input, expected;
  } cases[] = {
      {"longer word before the word it contains", Gbk("QQ号12345678"), "12345678"},
      {"letters in any case", Gbk("qq号qQ"), ""},
      {"V信 then 号", Gbk("V信号"), "  "},
      {"two blanks before the rest", Gbk("加盟代理热线"), Gbk("  热线")},
      {"exact entries", Gbk("（图片来源：网络）"), Gbk(" 网络")},
      {"ASCII colon stays", "qq:1", ":1"},
      {"TAB, star, brackets and hyphen", "a\t*(b)-c", "a bc"},
      {"only whole characters", Gbk("丵Q"), Gbk("丵Q")},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveAdWords(c.input), c.expected) << c.name;
}

TEST(RemoveUrlParts, Examples) {
  struct Case {
    std::string input, expected;
  } cases[] = {
      {"http://www.example.com/news/index.html", "examplenews"},
      {"HTTP://WWW.EXAMPLE.COM/NEWS/INDEX.HTML", "EXAMPLENEWS"},
      {"https://bbs.a.cn/b.shtml c.htm d.asp e.php", "ab c d e"},
      {"INDEX reindexed 1/2", " reed 12"},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveUrlParts(c.input), c.expected) << c.input;
}

TEST(ApplyStepSix, FiltersRunInOrderAfterTheRules) {
  struct Case {
    const char* name;
    std::string body;
    std::vector<BodyFilter> ticked;
    std::string expected;
  } cases[] = {
      {"digits, then ad words", Gbk("QQ号12345678"), {BodyFilter::DigitRuns, BodyFilter::AdWords}, ""},
      {"ad words only", Gbk("QQ号12345678"), {BodyFilter::AdWords}, "12345678"},
      {"phone number", Gbk("电话：13812345678"), {BodyFilter::DigitRuns, BodyFilter::AdWords}, " "},
      {"ASCII colon", "qq:123456", {BodyFilter::DigitRuns, BodyFilter::AdWords}, ":"},
      {"digits before the slash goes", "a 123/456 b", {BodyFilter::DigitRuns, BodyFilter::UrlParts}, "a 123456 b"},
      {"nothing ticked", "a 123/456 b", {}, "a 123/456 b"},
  };
  for (const Case& c : cases) {
    // A filter counts as ticked when it appears in the case's list.
    const auto isTicked = [&](BodyFilter f) {
      return std::find(c.ticked.begin(), c.ticked.end(), f) != c.ticked.end();
    };
    // Empty find and replacement lines make the rules a no-op, so only the filters act.
    EXPECT_EQ(ApplyStepSix(c.body, "", "", isTicked).filtered, c.expected) << c.name;
  }
}

TEST(ApplyStepSix, KeepsTheRulesResultAndFlagsAreAskedInOrder) {
  std::vector<BodyFilter> asked;
  const StepSixResult result =
      ApplyStepSix(Gbk("微软 QQ 123456/7"), kInitialFindLines, kInitialReplaceLines, [&](BodyFilter f) {
        asked.push_back(f);
        return true;
      });
  // The blank rule joins "微软 QQ 123456/7" into "[weiruan]QQ123456/7". Then the digits go, giving
  // "[weiruan]QQ/7", "QQ" goes, giving "[weiruan]/7", and the slash goes, giving "[weiruan]7".
  EXPECT_EQ(result.rulesApplied, "[weiruan]QQ123456/7");
  EXPECT_EQ(result.filtered, "[weiruan]7");
  // Every flag is asked once, in this order, even when the answer is always yes.
  EXPECT_EQ(asked, (std::vector<BodyFilter>{BodyFilter::DigitRuns, BodyFilter::AdWords, BodyFilter::UrlParts}));
}

}  // namespace

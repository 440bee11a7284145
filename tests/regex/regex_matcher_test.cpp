#include "tests/regex/regex_matcher.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/gbk_literal.h"
#include "tests/support/test_files.h"
#include "text/text_primitives.h"

namespace {

constexpr const char* kMarkupPattern = "<script[\\s\\S]*?</script>|<style[\\s\\S]*?</style>|<[^>]+>|&.{1,8};";

std::string Replaced(std::string_view pattern, std::string_view subject, std::string_view replacement = "") {
  RegexMatcher matcher;
  matcher.Create(pattern, subject);
  return matcher.Replace(replacement);
}

TEST(RegexMatcher, CallerPatternsWithDefaultOptions) {
  const std::string eightChinese = Gbk("一二三四五六七八");
  struct Case {
    const char* name;
    std::string pattern, subject, expected;
  } cases[] = {
      {"script tags in capitals", "<script[\\s\\S]*?</script>", "a<SCRIPT>x\r\ny</SCRIPT>b", "ab"},
      {"lazy: two blocks removed separately", "<script[\\s\\S]*?</script>", "<script>1</script>keep<script>2</script>",
       "keep"},
      {"unclosed script loses only its tag", kMarkupPattern, "a<script>var x;b", "avar x;b"},
      {"entity greedy up to the last semicolon", "&.{1,8};", "AT&T; more;", "AT"},
      {"ampersand, eight Chinese, semicolon", "&.{1,8};", "&" + eightChinese + ";", ""},
      {"ampersand, nine Chinese, semicolon", "&.{1,8};", Gbk("&一二三四五六七八九;"), Gbk("&一二三四五六七八九;")},
      {"dot does not cross a line feed", "&.{1,8};", "&ab\nc;", "&ab\nc;"},
      {"full-width spaces are no white space", "\\n\\s*\\r", Gbk("a\r\n　　\r\nb"), Gbk("a\r\n　　\r\nb")},
      {"full-width digits are no digits", "(\\d{6,11})", Gbk("１２３４５６７"), Gbk("１２３４５６７")},
      {"empty subject", kMarkupPattern, "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Replaced(c.pattern, c.subject), c.expected) << c.name;

  RegexMatcher empty;
  EXPECT_TRUE(empty.Create(kMarkupPattern, ""));
  EXPECT_EQ(empty.MatchCount(), 0);
}

TEST(RegexMatcher, WhiteSpaceIsExactlyTheSixAsciiCharacters) {
  // Space, TAB, LF, VT, FF and CR go; the full-width space (A1 A1) and the
  // byte A0 (a non-breaking space in Latin-1) stay.
  const std::string stays = Gbk("　") + "\xA0" + "x";
  EXPECT_EQ(Replaced("\\s", std::string(" \t\n\v\f\r") + stays), stays);
  EXPECT_EQ(Replaced("\\S", std::string(" \t\n\v\f\r") + stays), " \t\n\v\f\r");
}

TEST(RegexMatcher, DotMatchesCarriageReturnButNotLineFeed) { EXPECT_EQ(Replaced("a.b", "a\rb|a\nb"), "|a\nb"); }

TEST(RegexMatcher, DigitAndWordClassesAreAscii) {
  EXPECT_EQ(Replaced("\\d", Gbk("0189１")), Gbk("１"));
  EXPECT_EQ(Replaced("\\w", Gbk("aZ_9中ａ-")), Gbk("中ａ-"));
}

TEST(RegexMatcher, IgnoreCaseFoldsAsciiLettersOnly) {
  EXPECT_EQ(Replaced("abc", "ABC aBc"), " ");
  // Full-width and Greek letters have case forms, but only ASCII folds.
  EXPECT_EQ(Replaced(Gbk("ａ"), Gbk("Ａ")), Gbk("Ａ"));
  EXPECT_EQ(Replaced(Gbk("α"), Gbk("Α")), Gbk("Α"));

  RegexMatcher exact;
  exact.Create("abc", "ABC abc", true);
  EXPECT_EQ(exact.Replace(), "ABC ");
}

TEST(RegexMatcher, SecondByteOfAChineseCharacterIsNoAsciiCharacter) {
  // The second bytes of these characters are "|", "\\" and "Q".
  const std::string chinese = Gbk("東淺丵");
  ASSERT_EQ(chinese, "\x96\x7C\x9C\x5C\x81\x51");
  EXPECT_EQ(Replaced("[|\\\\q]", chinese), chinese);
  EXPECT_EQ(Replaced(".", chinese), "");
}

TEST(RegexMatcher, PositionsCountBytesAfterChineseText) {
  RegexMatcher matcher;
  ASSERT_TRUE(matcher.Create("b", Gbk("中文ab中b")));
  ASSERT_EQ(matcher.MatchCount(), 2);
  int position = 0;
  EXPECT_EQ(matcher.MatchText(1, &position), "b");
  EXPECT_EQ(position, 5);
  EXPECT_EQ(matcher.MatchText(2, &position), "b");
  EXPECT_EQ(position, 8);
  EXPECT_EQ(matcher.MatchText(3, &position), "");
  EXPECT_EQ(position, -1);
  EXPECT_EQ(matcher.MatchText(0, &position), "");
  EXPECT_EQ(position, -1);
}

TEST(RegexMatcher, PositionOfAMatchIsItsOwnEvenWhenAnEqualTextComesEarlier) {
  // The "a" at byte 4 is no match (no "b" follows it); the match is at byte 5.
  RegexMatcher matcher;
  ASSERT_TRUE(matcher.Create("a(?=b)", Gbk("中中aab")));
  int position = 0;
  EXPECT_EQ(matcher.MatchText(1, &position), "a");
  EXPECT_EQ(position, 5);
}

TEST(RegexMatcher, Groups) {
  RegexMatcher matcher;
  ASSERT_TRUE(matcher.Create("(\\d+)-(\\d+)", Gbk("号12-34 码5-6")));
  ASSERT_EQ(matcher.MatchCount(), 2);
  EXPECT_EQ(matcher.SubMatchCount(), 2);
  int position = 0;
  EXPECT_EQ(matcher.SubMatchText(1, 2, &position), "34");
  EXPECT_EQ(position, 5);
  EXPECT_EQ(matcher.SubMatchText(2, 1, &position), "5");
  EXPECT_EQ(position, 10);
  EXPECT_EQ(matcher.SubMatchText(2, 3, &position), "");
  EXPECT_EQ(position, -1);
  EXPECT_EQ(matcher.SubMatchText(3, 1, &position), "");
  EXPECT_EQ(position, -1);

  // A group that took no part.
  ASSERT_TRUE(matcher.Create("(a)|(b)", "b"));
  EXPECT_EQ(matcher.SubMatchText(1, 1, &position), "");
  EXPECT_EQ(position, -1);
  EXPECT_EQ(matcher.SubMatchText(1, 2, &position), "b");
  EXPECT_EQ(position, 0);

  // A group whose text also occurs earlier inside its match reports that place.
  ASSERT_TRUE(matcher.Create("(\\w)x(a)", Gbk("中axa")));
  EXPECT_EQ(matcher.SubMatchText(1, 2, &position), "a");
  EXPECT_EQ(position, 2);

  ASSERT_TRUE(matcher.Create("(a)", "xyz"));
  EXPECT_EQ(matcher.SubMatchCount(), 0);
}

TEST(RegexMatcher, ReplacementSyntax) {
  struct Case {
    const char* replacement;
    const char* expected;
  } cases[] = {
      {"$2-$1", "x34-12 y6-5"},
      {"[$&]", "x[12-34] y[5-6]"},
      {"[$0]", "x[12-34] y[5-6]"},
      {"$$", "x$ y$"},
      {"$", "x$ y$"},
      {"a$", "xa$ ya$"},
      {"$9", "x y"},        // no such group
      {"$12", "x122 y52"},  // no group 12: group 1, then "2"
      {"$x", "x$x y$x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Replaced("(\\d+)-(\\d+)", "x12-34 y5-6", c.replacement), c.expected) << c.replacement;
  EXPECT_EQ(Replaced("(a)|(b)", "ab", "[$2]"), "[][b]");
  EXPECT_EQ(Replaced("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)", "abcdefghijkl", "$12$10"), "lj");
}

TEST(RegexMatcher, OptionsAndEmptyMatches) {
  RegexMatcher matcher;
  matcher.Create("^b", "a\nb");  // multiline by default
  EXPECT_EQ(matcher.Replace(), "a\n");
  matcher.Create("^b", "a\nb", false, false);
  EXPECT_EQ(matcher.Replace(), "a\nb");

  matcher.Create("a", "aaa", false, true, false);  // not global: the first match only
  EXPECT_EQ(matcher.Replace("b"), "baa");
  EXPECT_EQ(matcher.MatchCount(), 1);

  // After an empty match the next search starts one character further.
  EXPECT_EQ(Replaced("x*", "abc", "-"), "-a-b-c-");
  EXPECT_EQ(Replaced("a*", "baac", "X"), "XbXXcX");
  EXPECT_EQ(Replaced("x*", Gbk("中"), "-"), Gbk("-中-"));
}

TEST(RegexMatcher, RefusedPatternLeavesTheSubject) {
  RegexMatcher matcher;
  EXPECT_FALSE(matcher.Create("(", "a(b"));
  EXPECT_EQ(matcher.Replace("x"), "a(b");
  EXPECT_EQ(matcher.MatchCount(), 0);
  EXPECT_EQ(matcher.MatchText(1), "");
  EXPECT_EQ(matcher.SubMatchCount(), 0);
  EXPECT_EQ(matcher.GetPattern(), "(");

  RegexMatcher unused;
  EXPECT_EQ(unused.Replace("x"), "");
  EXPECT_EQ(unused.GetPattern(), "");
  EXPECT_EQ(unused.MatchCount(), 0);
}

TEST(RegexMatcher, CopySharesThePatternAndKeepsItsSubject) {
  RegexMatcher original;
  ASSERT_TRUE(original.Create("(b)", "abcb"));
  RegexMatcher copy(original);
  original.Create("c", "ccc");
  EXPECT_EQ(copy.Replace("[$1]"), "a[b]c[b]");
  EXPECT_EQ(copy.MatchCount(), 2);
  EXPECT_EQ(copy.GetPattern(), "(b)");
  EXPECT_EQ(original.Replace(), "");

  RegexMatcher assigned;
  assigned = copy;
  EXPECT_EQ(assigned.MatchText(2), "b");
}

TEST(RegexMatcher, QuoteTokens) {
  const std::string pattern = std::string(QuoteToken()) + "x";
  const std::string subject = "\"x " + pattern;
  RegexMatcher matcher;
  matcher.Create(pattern, subject, false, true, true, true);
  EXPECT_EQ(matcher.GetPattern(), "\"x");
  EXPECT_EQ(matcher.Replace(), " " + pattern);
  matcher.Create(pattern, subject);
  EXPECT_EQ(matcher.GetPattern(), pattern);
  EXPECT_EQ(matcher.Replace(), "\"x ");
}

TEST(RegexMatcher, BytesOutsideMatchesComeBackUnchanged) {
  // 0xFF and 0x80 alone, a lead byte before "<", an undefined pair (A1 40)
  // and a lead byte at the very end: none of them is valid GBK text.
  const std::string subject = "\xFF\x81<b>\xA1\x40x\x80<i>\xA1\xA1\xFE";
  EXPECT_EQ(Replaced("<[^>]+>", subject), "\xFF\x81\xA1\x40x\x80\xA1\xA1\xFE");
  EXPECT_EQ(Replaced("<[^>]+>", subject, "$&"), subject);
  RegexMatcher matcher;
  matcher.Create("x", subject);
  int position = 0;
  EXPECT_EQ(matcher.MatchText(1, &position), "x");
  EXPECT_EQ(position, 7);
}

TEST(RegexMatcher, RandomBytesSurviveMatchesAtEveryBoundary) {
  std::mt19937 random(42);
  std::string subject(1 << 20, '\0');
  for (char& c : subject) c = static_cast<char>(random() % 255 + 1);  // texts hold no NUL
  RegexMatcher matcher;
  ASSERT_TRUE(matcher.Create("[\\s\\S]{1,7}", subject));
  EXPECT_EQ(matcher.Replace("$&"), subject);
  // Every match sits at the byte position reported for it.
  for (int n : {1, 2, 1000, matcher.MatchCount()}) {
    int position = 0;
    const std::string text = matcher.MatchText(n, &position);
    ASSERT_GE(position, 0);
    EXPECT_EQ(subject.substr(static_cast<std::size_t>(position), text.size()), text) << n;
  }
}

TEST(RegexMatcher, PathologicalSubjectsEnd) {
  // Every "<script>" opens a block that never closes before the last
  // "</script>" stands behind it: each one scans to the end of the subject.
  // The scan either completes (every tag removed) or runs out of its budget
  // (the subject unchanged); it must not hang.
  const std::string subject = "</script>" + Repeat("<script>x", 100000);
  const std::string result = Replaced(kMarkupPattern, subject);
  EXPECT_TRUE(result == Repeat("x", 100000) || result == subject);

  // Catastrophic backtracking hits the match limit: the subject unchanged.
  const std::string as = Repeat("a", 40) + "!";
  RegexMatcher matcher;
  ASSERT_TRUE(matcher.Create("(a+)+$", as));
  EXPECT_EQ(matcher.Replace(), as);
  EXPECT_EQ(matcher.MatchCount(), 0);
}

}  // namespace

/*
 * Checks cutting text between a before marker and an after marker. CutBetween takes one piece.
 * CutByPairs narrows the text step by step, using before and after lines paired in order.
 * CutAllBetween collects every piece in order. QuoteToken stands for a double quote in the markers
 * of the first two, while CutAllBetween takes markers literally. CutAllBetween also calls the
 * installed process-events hook once per piece.
 */
#include "pipeline/marker_cutting.h"

#include <gtest/gtest.h>

#include "pipeline/event_hook.h"
#include "tests/support/gbk_literal.h"

namespace {

TEST(CutBetween, Table) {
  const std::string quote(QuoteToken());
  struct Case {
    const char* name;
    // The after marker is searched only after the before marker, so an earlier "</b>" cannot close
    // the cut. A missing marker gives an empty result.
    std::string text, before, after, expected;
  } cases[] = {
      {"between the markers", "x<b>mid</b>y", "<b>", "</b>", "mid"},
      {"first before marker counts", "<b>1</b><b>2</b>", "<b>", "</b>", "1"},
      {"missing before marker", "abc", "<b>", "c", ""},
      {"missing after marker", "<b>abc", "<b>", "</b>", ""},
      {"after marker only before the before marker", "</b><b>x", "<b>", "</b>", ""},
      {"adjacent markers give empty", "<b></b>", "<b>", "</b>", ""},
      {"quote token stands for a double quote", "<a class=\"t\">T</a>", quote + ">", "<", "T"},
      {"quote token in the after marker", "id=\"main\"", "id=" + quote, quote, "main"},
      {"case-sensitive", "<B>x</B>", "<b>", "</b>", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CutBetween(c.text, c.before, c.after), c.expected) << c.name;
}

TEST(CutByPairs, NarrowsPairByPair) {
  const std::string page = "<div id=\"a\"><ul><li>x</li></ul></div><ul><li>y</li></ul>";
  // "<div id=\"a\">" to "</div>" leaves "<ul><li>x</li></ul>", then "<li>" to "</li>" leaves "x".
  EXPECT_EQ(CutByPairs(page, "<div id=\"a\">\r\n<li>", "</div>\r\n</li>"), "x");
  // The first pair fails: the second would match the page but sees only "".
  EXPECT_EQ(CutByPairs(page, "<nope>\r\n<li>", "</div>\r\n</li>"), "");
  // No before lines: the text comes back unchanged.
  EXPECT_EQ(CutByPairs(page, "", "</div>"), page);
  // After lines beyond the before lines are ignored; a missing after line fails the pair.
  EXPECT_EQ(CutByPairs(page, "<li>", "</li>\r\nzzz"), "x");
  // The "<ul>" pair leaves "<li>x</li>". The "<li>" before line has no after line, so that pair
  // fails and the whole result is empty.
  EXPECT_EQ(CutByPairs(page, "<ul>\r\n<li>", "</ul>"), "");
}

TEST(CutAllBetween, PiecesInOrderTrimmedAndRepeated) {
  const std::string region = "<a href=\"/a\"> <a href=\"   \"> <a href=\" /b \"> <a href=\"/a\">";
  // Pieces are trimmed, the blank piece is dropped, and the repeated "/a" is kept.
  EXPECT_EQ(CutAllBetween(region, "href=\"", "\"", true), (TextList{"/a", "/b", "/a"}));
}

TEST(CutAllBetween, AfterMarkerMayBeginTheNextBeforeMarker) {
  // The quote that closes "a" also opens "b", so no text between markers is skipped.
  EXPECT_EQ(CutAllBetween("\"a\"b\"c\"", "\"", "\"", true), (TextList{"a", "b", "c"}));
}

TEST(CutAllBetween, MarkersTakenLiterallyAndCaseRule) {
  const std::string quote(QuoteToken());
  // The quote token is not replaced here, so it must appear literally in the text.
  EXPECT_EQ(CutAllBetween("href=\"x\"", "href=" + quote, "\"", true), TextList{});
  EXPECT_EQ(CutAllBetween("x" + quote + "y" + quote, quote, quote, true), (TextList{"y"}));
  EXPECT_EQ(CutAllBetween("HREF=\"x\"", "href=\"", "\"", true), TextList{});
  EXPECT_EQ(CutAllBetween("HREF=\"x\"", "href=\"", "\"", false), (TextList{"x"}));
}

TEST(CutAllBetween, EmptyMarkersAndMissingMarkersEnd) {
  // An empty marker yields no pieces at all.
  EXPECT_EQ(CutAllBetween("abc", "", "c", true), TextList{});
  EXPECT_EQ(CutAllBetween("abc", "a", "", true), TextList{});
  // Scanning stops at the first before marker with no after marker, and the pieces found so far
  // are kept.
  EXPECT_EQ(CutAllBetween("[1][2][3", "[", "]", true), (TextList{"1", "2"}));
  EXPECT_EQ(CutAllBetween("no markers", "[", "]", true), TextList{});
}

TEST(CutAllBetween, MarkersNotFoundInsideChineseCharacters) {
  // 0xB0 0x7C is one character whose trail byte is "|".
  EXPECT_EQ(CutAllBetween("\xB0\x7C"
                          "a|b|",
                          "|", "|", true),
            (TextList{"b"}));
  // Two-byte markers cut two-byte text the same way as ASCII markers.
  EXPECT_EQ(CutAllBetween(Gbk("《标题》《第二》"), Gbk("《"), Gbk("》"), true), (TextList{Gbk("标题"), Gbk("第二")}));
}

// A global, because the hook is a capture-free lambda that can only reach the counter this way.
int hookCalls = 0;

TEST(CutAllBetween, ProcessesEventsAfterEachPiece) {
  hookCalls = 0;
  InstallProcessEventsHook([] { ++hookCalls; });
  CutAllBetween("[1][2][3]", "[", "]", true);
  // The hook is cleared before the check so that no later test calls into this counter.
  InstallProcessEventsHook(nullptr);
  // Three pieces give three hook calls.
  EXPECT_EQ(hookCalls, 3);
}

}  // namespace

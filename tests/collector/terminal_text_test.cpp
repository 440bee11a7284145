// What a terminal is shown of a page's text: every control character escaped,
// everything else as it is.
#include "collector/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_files.h"

namespace {

TEST(TerminalTextTest, ControlCharactersAreShownEscapedAndEverythingElseAsItIs) {
  struct Case {
    const char* what;
    std::string text;
    std::string shown;
  };
  // The NUL case is built with an explicit length of 7, because a plain literal would end the
  // std::string at the NUL.
  const Case cases[] = {
      {"plain text and Chinese", "新闻 abc ~", "新闻 abc ~"},
      {"line feeds and tabs stay", "甲\n\t乙\n", "甲\n\t乙\n"},
      {"ESC of a colour sequence", "\x1b[31m红", "\\x1b[31m红"},
      {"a terminal title sequence ended by BEL", "\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
      {"CR, backspace, NUL", std::string("a\rb\bc\0d", 7), "a\\x0db\\x08c\\x00d"},
      {"DEL", "a\x7f", "a\\x7f"},
      {"C1 controls (CSI U+009B, NEL U+0085)",
       "\xc2\x9b"
       "2J\xc2\x85",
       "\\u009b2J\\u0085"},
      {"U+00A0 and U+00FF are no controls", "\xc2\xa0\xc3\xbf", "\xc2\xa0\xc3\xbf"},
      {"a raw C1 byte, no UTF-8",
       "\x9b"
       "2J",
       "\\x9b2J"},
      {"a character cut short at the end", "a\xe4\xb8", "a\\xe4\\xb8"},
      {"an overlong ESC", "\xc0\x9b", "\\xc0\\x9b"},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"four-byte characters stay", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
  };
  for (const Case& c : cases) {
    // Tags any failing expectation with the case's name, so a table failure names its row.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EscapeControls(c.text), c.shown);
  }
}

TEST(TerminalTextTest, HostileInputIsEscapedInOnePass) {
  // 1 << 20 ESC bytes: each becomes the four characters \x1b, so the output must be exactly
  // 4,194,304 bytes with no raw ESC left in it.
  const std::string escapes = Repeat("\x1b", 1 << 20);
  const std::string shown = EscapeControls(escapes);
  EXPECT_EQ(shown.size(), escapes.size() * 4);
  EXPECT_EQ(shown.find('\x1b'), std::string::npos);
}

}  // namespace

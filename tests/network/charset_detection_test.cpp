/*
 * Tests for three charset helpers. MetaCharset returns the charset declared by the first
 * qualifying meta tag within the first kMetaCharsetWindow bytes of a page, or "" if there is none.
 * HeadersNameCharset reports whether a Content-Type header carries a charset parameter.
 * IsUtf8Label accepts only the labels of UTF-8.
 */
#include "network/charset_detection.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One MetaCharset case: name labels a failure, page is the input and charset is the expected
// result, where "" means nothing declared.
struct MetaCase {
  const char* name;
  std::string page;
  std::string charset;
};

TEST(MetaCharsetTest, ReadsTheFirstDeclarationInTheWindow) {
  // Attribute names and tag names match in any case, and the value is trimmed. A content attribute
  // counts only beside http-equiv=content-type. Meta tags inside comments, lookalike tags and
  // unterminated quotes yield "".
  const MetaCase cases[] = {
      {"charset attribute", R"(<html><head><meta charset="utf-8"><title>x</title>)", "utf-8"},
      {"single quotes", "<meta charset='UTF-8'>", "UTF-8"},
      {"unquoted with spaces", "<META  CharSet = utf-8 >", "utf-8"},
      {"unquoted self-closing", "<meta charset=utf-8/>", "utf-8"},
      {"value padded inside quotes", "<meta charset=\" gbk \">", "gbk"},
      {"http-equiv", R"(<meta http-equiv="Content-Type" content="text/html; charset=UTF-8">)", "UTF-8"},
      {"http-equiv reversed and unquoted", "<meta content='text/html;charset=gb2312' HTTP-EQUIV=content-type>",
       "gb2312"},
      {"http-equiv with spaced and quoted charset",
       R"(<meta http-equiv="content-type" content="text/html; charset = 'utf-8'">)", "utf-8"},
      {"content without http-equiv", R"(<meta name="x" content="text/html; charset=utf-8">)", ""},
      {"other http-equiv", R"(<meta http-equiv="refresh" content="0; charset=utf-8">)", ""},
      {"later meta decides when the first declares nothing", R"(<meta name="a" content="b"><meta charset="big5">)",
       "big5"},
      {"first declaration wins", R"(<meta charset="gbk"><meta charset="utf-8">)", "gbk"},
      {"first attribute of a name wins", R"(<meta charset="gbk" charset="utf-8">)", "gbk"},
      {"inside a comment", R"(<!-- <meta charset="utf-8"> --><p>)", ""},
      {"after a comment", R"(<!-- x --><meta charset="utf-8">)", "utf-8"},
      {"not a meta tag", R"(<metadata charset="utf-8">)", ""},
      {"unterminated quote", R"(<meta charset="utf-8)", ""},
      {"nothing declared", "<html><body>plain</body></html>", ""},
      {"empty page", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MetaCharset(c.page), c.charset) << c.name;
}

TEST(MetaCharsetTest, LooksOnlyAtTheFirst1024Bytes) {
  const std::string tag = R"(<meta charset="utf-8">)";
  // fits makes the 22-byte tag end on the window's last byte, so it is found. One more space
  // pushes its closing > past the window.
  const std::string fits(kMetaCharsetWindow - tag.size(), ' ');
  EXPECT_EQ(MetaCharset(fits + tag), "utf-8");
  EXPECT_EQ(MetaCharset(fits + " " + tag), "") << "a tag that ends beyond the window counts for nothing";
}

TEST(HeadersNameCharsetTest, FindsACharsetParameterOfContentType) {
  const struct {
    // The parameter name is matched in any case, with spaces allowed around =. A longer name such
    // as charsetx does not count, and neither does a charset in another header.
    const char* headers;
    bool namesCharset;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=gbk\r\n\r\n", true},
      {"HTTP/1.1 200 OK\r\ncontent-type: text/html;CHARSET = utf-8\r\n\r\n", true},
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html; q=1; charset=\"x\"\r\n\r\n", true},
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n", false},
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html; charsetx=1\r\n\r\n", false},
      {"HTTP/1.1 200 OK\r\nX-Note: charset=utf-8\r\nContent-Type: text/html\r\n\r\n", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HeadersNameCharset(c.headers), c.namesCharset) << c.headers;
}

TEST(IsUtf8LabelTest, KnowsTheLabelsOfUtf8) {
  // Labels are trimmed and matched in any case, while near-misses such as utf-8x and u8 are
  // rejected.
  for (const char* label : {"utf-8", "UTF-8", "utf8", " Utf8 ", "unicode-1-1-utf-8"})
    EXPECT_TRUE(IsUtf8Label(label)) << label;
  for (const char* label : {"", "gbk", "utf-16", "utf-8x", "u8"}) EXPECT_FALSE(IsUtf8Label(label)) << label;
}

}  // namespace

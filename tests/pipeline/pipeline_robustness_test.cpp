// Hostile pages through the article pipeline: every operation ends with a
// sensible text, whatever the bytes.
#include <gtest/gtest.h>

#include <random>
#include <string_view>

#include "pipeline/filter_rules.h"
#include "pipeline/link_extraction.h"
#include "pipeline/text_cleaning.h"
#include "tests/support/gbk_literal.h"
#include "tests/support/test_files.h"

namespace {

TEST(PipelineRobustness, RandomBytes) {
  std::mt19937 random(1234);
  std::string page(5 << 20, '\0');
  for (char& c : page) c = static_cast<char>(random() % 255 + 1);

  // Bytes below 0x40 are never part of a two-byte character, so none of the
  // removed or replaced ones may remain. ("\\" and "|" may: removing a blank
  // behind a stray lead byte pairs it anew and frees a second byte.)
  const std::string title = CleanTitle(page);
  EXPECT_EQ(title.find_first_of("/*\":?<> \t\n"), std::string::npos);

  const std::string body = CleanBody(page);
  EXPECT_LE(body.size(), page.size());
  const std::string filtered = ApplyStepSix(body, "", "", [](BodyFilter) { return true; }).filtered;
  EXPECT_LE(filtered.size(), body.size());
  EXPECT_EQ(filtered.find('/'), std::string::npos);

  TextList links;
  ExtractLinks("https://portal.sample.test/news/?page=(*)", page, "h", "\"", "", "", links);
  for (const std::string& link : links) ASSERT_FALSE(link.empty());
}

TEST(PipelineRobustness, ThousandsOfUnclosedScriptTags) {
  const std::string page = Repeat("<script>var a=1;", 100000);
  EXPECT_EQ(StripHtml(page), Repeat("var a=1;", 100000));
}

TEST(PipelineRobustness, AMegabyteOfAmpersands) {
  // Only the last nine "&" and the ";" form an entity.
  const std::string page = Repeat("&", 1 << 20) + ";";
  EXPECT_EQ(StripHtml(page), Repeat("&", (1 << 20) - 9));
  EXPECT_EQ(CleanTitle(Repeat("&", 1 << 20)), Repeat("&", 1 << 20));
}

TEST(PipelineRobustness, LongRunOfLineFeedsWithoutCarriageReturn) {
  // Each line feed makes the blank-line pattern scan the whole run; no CR
  // follows, so nothing matches and the text comes back as it was.
  const std::string text = "a\r" + Repeat("\n", 100000) + "b\r\nc";
  EXPECT_EQ(TrimLineBreaks(text), text);
}

}  // namespace

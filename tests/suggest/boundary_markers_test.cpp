#include "suggest/boundary_markers.h"

#include <gtest/gtest.h>

#include <memory>

#include "pipeline/text_cleaning.h"
#include "tests/support/gbk_literal.h"

namespace {

TEST(BoundaryMarkers, OnlyMarkupBetween) {
  const struct {
    const char* text;
    bool markupOnly;
  } cases[] = {
      {" \r\n\t<div class=\"a\"></div>", true},
      {"<script>var a = 1;</script>&nbsp;", true},
      {"<p>x</p>", false},
      {"<div", false},  // an unfinished tag is text to the cleaning
      {"&;", false},
      {"", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OnlyMarkupBetween(c.text, 0, std::string_view(c.text).size()), c.markupOnly) << c.text;
}

struct Page {
  std::string text;
  std::unique_ptr<HtmlElementIndex> index;
  explicit Page(std::string t) : text(std::move(t)), index(std::make_unique<HtmlElementIndex>(text)) {}
  // The target: the content of the first element with this id.
  CutTarget Target(std::string_view id) const {
    for (const HtmlElement& element : index->Elements()) {
      if (element.id == id) return {text, index.get(), element.openEnd, element.closeBegin};
    }
    return {};
  }
};

// The tag beside the target wins over shorter texts farther away, and a tag
// whose first occurrence lies elsewhere (the first <h1>, the first </div>) is
// passed over; markers hold no line break.
TEST(BoundaryMarkers, NearestMarkersWhoseFirstOccurrenceIsTheTarget) {
  const Page first(
      Gbk("<h1>站名</h1>\r\n<div id=\"nav\"><b>导航</b></div>\r\n<div id=\"t\"><b>第一篇</b></div>\r\n<p>尾</p>"));
  const Page second(
      Gbk("<h1>站名</h1>\r\n<div id=\"nav\"><b>导航</b></div>\r\n<div id=\"t\"><b>第二篇</b></div>\r\n<p>尾</p>"));
  const std::vector<CutTarget> targets = {first.Target("t"), second.Target("t")};
  const auto markers =
      FindCutMarkers(targets, [](std::size_t, std::string_view cut) { return !CleanTitle(cut).empty(); });
  ASSERT_TRUE(markers);
  EXPECT_EQ(markers->before, "<div id=\"t\">");
  EXPECT_EQ(markers->after, "</div>");
}

TEST(BoundaryMarkers, NoPairWhenThePagesDisagree) {
  const Page first(Gbk("<div id=\"t\">一</div>"));
  const Page second(Gbk("<span id=\"t\">二</span>"));
  const std::vector<CutTarget> targets = {first.Target("t"), second.Target("t")};
  EXPECT_FALSE(FindCutMarkers(targets, [](std::size_t, std::string_view) { return true; }));
  // And `accept` has the last word.
  const std::vector<CutTarget> one = {first.Target("t")};
  EXPECT_FALSE(FindCutMarkers(one, [](std::size_t, std::string_view) { return false; }));
}

}  // namespace

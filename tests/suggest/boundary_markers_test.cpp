#include "suggest/boundary_markers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "pipeline/marker_cutting.h"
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
  CutTarget TargetOfClass(std::string_view className) const {
    for (const HtmlElement& element : index->Elements()) {
      if (element.className == className) return {text, index.get(), element.openEnd, element.closeBegin};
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
  EXPECT_EQ(markers->heldCount, 2u);
}

// The end of the body is written with white space that differs between the
// pages: a marker never joins tags across it, so the pair holds on all.
TEST(BoundaryMarkers, NoMarkerHoldsWhiteSpaceBetweenTags) {
  const Page first(Gbk("<div id=\"b\"><p>正文一</p></div> <!----> <div class=\"tag\">标签</div>"));
  const Page second(Gbk("<div id=\"b\"><p>正文二</p></div>\r\n<!---->\r\n<div class=\"tag\">标签</div>"));
  const std::vector<CutTarget> targets = {first.Target("b"), second.Target("b")};
  const auto markers =
      FindCutMarkers(targets, [](std::size_t, std::string_view cut) { return !CleanTitle(cut).empty(); });
  ASSERT_TRUE(markers);
  EXPECT_EQ(markers->before, "<div id=\"b\">");
  EXPECT_EQ(markers->after.find(' '), std::string::npos) << markers->after;
  EXPECT_EQ(markers->heldCount, 2u);
}

// One page of five has another template: the pair of the other four is
// taken, and the page it misses is marked; a pair for fewer than half is none.
TEST(BoundaryMarkers, APairThatHoldsOnMostPagesNamesThePagesItMisses) {
  std::vector<Page> pages;
  pages.reserve(5);  // the targets point into the pages' texts
  for (const char* text : {"一", "二", "三", "四"}) {
    pages.emplace_back(Gbk(std::string("<div class=\"c\">") + text + "</div>"));
  }
  pages.emplace_back(Gbk("<section id=\"c\">五</section>"));
  std::vector<CutTarget> targets;
  for (std::size_t i = 0; i < 4; ++i) targets.push_back(pages[i].TargetOfClass("c"));
  targets.push_back(pages[4].Target("c"));
  const auto markers = FindCutMarkers(targets, [](std::size_t, std::string_view cut) { return !cut.empty(); });
  ASSERT_TRUE(markers);
  EXPECT_EQ(markers->before, "<div class=\"c\">");
  EXPECT_EQ(markers->held, (std::vector<char>{1, 1, 1, 1, 0}));
  EXPECT_EQ(markers->heldCount, 4u);
  const std::vector<CutTarget> split = {targets[0], targets[4]};
  EXPECT_FALSE(FindCutMarkers(split, [](std::size_t, std::string_view cut) { return !cut.empty(); }));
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

// The tags around the target stand earlier in the page too (a sidebar of
// the same class, the site's name in an h1): no single pair holds, and a
// chain does, its outer pair from the article's named element to </body>.
TEST(BoundaryMarkers, AChainWhereTheNearestMarkersAreNotUnique) {
  std::vector<Page> pages;
  pages.reserve(3);
  const std::vector<std::string> bodies = {"第一篇的正文", "第二篇的正文", "第三篇的正文"};
  for (const std::string& body : bodies) {
    pages.emplace_back(
        Gbk("<html><body><h1>站名</h1>\r\n<div class=\"content\"><p>侧栏</p></div>\r\n"
            "<div id=\"article\">\r\n<h1>标题</h1>\r\n<div class=\"content\"><p>" +
            body + "</p></div>\r\n</div>\r\n</body></html>"));
  }
  std::vector<CutTarget> targets;
  for (const Page& page : pages) {
    const auto& elements = page.index->Elements();
    const auto second =
        std::find_if(elements.rbegin(), elements.rend(), [](const HtmlElement& e) { return e.className == "content"; });
    targets.push_back({page.text, page.index.get(), second->openEnd, second->closeBegin});
  }
  const auto accept = [&](std::size_t i, std::string_view cut) { return CleanTitle(cut) == Gbk(bodies[i]); };
  EXPECT_FALSE(FindCutMarkers(targets, accept));
  const auto chain = FindChainedCutMarkers(targets, accept);
  ASSERT_TRUE(chain);
  EXPECT_EQ(chain->before, "<div id=\"article\">\r\n<div class=\"content\">");
  EXPECT_EQ(chain->after, "</body>\r\n</div>");
  EXPECT_EQ(chain->heldCount, 3u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(CleanTitle(CutByPairs(pages[i].text, chain->before, chain->after)), Gbk(bodies[i]));
  }
}

}  // namespace

// Finding an article's next-page links by their text.
#include "pipeline/next_page_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NextPageLinkTest, FindsTheLinksWithTheTextWhateverTheMarkup) {
  struct Case {
    std::string page;
    std::vector<std::string> hrefs;
  };
  const std::vector<Case> cases = {
      {R"(<a href="/b/1_2.html">下一页</a>)", {"/b/1_2.html"}},
      {R"(<A class=n HREF='/b/2.html'> <b>下一页</b> </A>)", {"/b/2.html"}},
      {R"(<a href=/b/3.html>下一页</a><a href="/x">上一页</a>)", {"/b/3.html"}},
      {R"(<a href="/1">下一页</a> text <a href="/2">下一页</a>)", {"/1", "/2"}},
      {R"(<a href="/1">下一页吧</a><abbr>下一页</abbr>)", {}},
      {R"(<a href="/1">下一页)", {}},             // never closed
      {R"(<a <a href="/2">下一页</a>)", {"/2"}},  // an anchor opened again
      {R"(<a>下一页</a>)", {""}},                 // no href
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> hrefs;
    for (const TextLink& link : FindTextLinks(c.page, "下一页")) hrefs.push_back(link.href);
    EXPECT_EQ(hrefs, c.hrefs) << c.page;
  }
  EXPECT_TRUE(FindTextLinks(R"(<a href="/1"></a>)", "").empty());
}

TEST(NextPageLinkTest, TheLinksAreLeftOutOfThePageWhole) {
  const std::string page = R"(甲<a href="/1">下一页</a>乙<p><a class="n" href="/1"><b>下一页</b></a></p>丙)";
  EXPECT_EQ(WithoutLinks(page, FindTextLinks(page, "下一页")), "甲乙<p></p>丙");
}

TEST(NextPageLinkTest, HostileMarkupIsReadInLinearTime) {
  // Many anchors that never close, and many before a single close: each byte is read a bounded number of times.
  std::string opens;
  for (int i = 0; i < 200'000; ++i) opens += "<a href=x>";
  EXPECT_TRUE(FindTextLinks(opens, "下一页").empty());
  EXPECT_EQ(FindTextLinks(opens + "下一页</a>", "下一页").size(), 1u);
}

TEST(NextPageLink, NextPageAddressesAreHeldToTheLinkLines) {
  const std::string page = "http://h/book/12.html";
  EXPECT_EQ(NextPageAddress(page, "12_2.html", "", ""), "http://h/book/12_2.html");
  EXPECT_EQ(NextPageAddress(page, "read.php?id=12&amp;p=2", "", ""), "http://h/book/read.php?id=12&p=2");
  EXPECT_EQ(NextPageAddress(page, "12_2.html", "_2", ""), "");
  EXPECT_EQ(NextPageAddress(page, "/other/12_2.html", "", "/book/"), "");
  EXPECT_EQ(NextPageAddress(page, "javascript:next()", "", ""), "");
}

// A next page stays on the article's host and port; another host or port only
// when an include line names it.
TEST(NextPageLink, ANextPageStaysOnTheArticlesHostUnlessAnIncludeLineNamesTheOther) {
  const std::string page = "http://site.test:8080/book/12.html";
  const struct {
    const char* href;
    const char* includeLines;
    const char* next;  // "" when not followed
  } cases[] = {
      {"12_2.html", "", "http://site.test:8080/book/12_2.html"},
      {"//site.test:8080/book/12_2.html", "", "http://site.test:8080/book/12_2.html"},
      {"http://evil.test/book/12_2.html", "", ""},
      {"http://site.test/book/12_2.html", "", ""},  // another port
      {"http://site.test:9090/book/12_2.html", "", ""},
      {"http://cdn.site.test:8080/book/12_2.html", "", ""},
      {"http://cdn.site.test/book/12_2.html", "book\r\ncdn.site.test", "http://cdn.site.test/book/12_2.html"},
      {"http://site.test:9090/book/12_2.html", "site.test:9090", "http://site.test:9090/book/12_2.html"},
      {"http://evil.test/book/12_2.html?site.test:8080", "site.test:8080", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.href) + " / " + c.includeLines);
    EXPECT_EQ(NextPageAddress(page, c.href, "", c.includeLines), c.next);
  }
}

}  // namespace

/*
 * Checks SuggestBodyNextPage against sets of article pages. Each case builds GBK pages from UTF-8
 * markup and expects either the GBK text of the next-page link or an empty suggestion. The cases
 * cover chapters with page numbers, last-page links and next-chapter links; query addresses; a
 * single split article among five; links that only lead to other chapters; and include lines that
 * the next page would not pass.
 */
#include "suggest/next_page_suggestion.h"

#include <gtest/gtest.h>

#include "tests/support/gbk_literal.h"

namespace {

// An article page at `address` holding the given links (UTF-8 "<a ...>" markup).
ArticlePage Page(const std::string& address, const std::string& links) {
  // The links come after a fixed paragraph in div "c", and the whole page is converted to GBK, so
  // the link texts are GBK too.
  return {address, Gbk("<html><body><div id=\"c\"><p>正文。</p></div>" + links + "</body></html>")};
}

std::string Link(const std::string& href, const std::string& text) {
  return "<a href=\"" + href + "\">" + text + "</a> ";
}

TEST(NextPageSuggestion, TheTextOfTheLinkToEachArticlesNextPage) {
  struct Case {
    std::string what;
    std::vector<ArticlePage> pages;
    std::string includeLines;
    std::string expected;  // UTF-8
  };
  // Three chapters of three pages, with page numbers, a last-page link and a
  // link to the next chapter beside the next-page link.
  std::vector<ArticlePage> threePages;
  // For id "11" this links "11_2.html" as both "2" and the next page, "11_3.html" as the last
  // page, and "12.html" (stoi(id) + 1) as the next chapter.
  for (const std::string id : {"11", "12", "13"}) {
    threePages.push_back(
        Page("http://h/book/" + id + ".html", Link(id + "_2.html", "2") + Link(id + "_3.html", "末页") +
                                                  Link(id + "_2.html", "下一页") +
                                                  Link(std::to_string(std::stoi(id) + 1) + ".html", "下一章")));
  }
  // Two-page chapters: the last-page link leads to the same page as the next one.
  std::vector<ArticlePage> twoPages;
  for (const std::string id : {"21", "22"}) {
    twoPages.push_back(
        Page("http://h/book/" + id + ".html", Link(id + "_2.html", "末页") + Link(id + "_2.html", "下一页")));
  }
  // The next page of a query address differs from the article only by an added p parameter.
  const std::vector<ArticlePage> queries = {
      Page("http://h/read.php?id=5", Link("/read.php?id=5&p=2", "下页")),
      Page("http://h/read.php?id=6", Link("/read.php?id=6&p=2", "下页")),
  };
  // Only the first of five articles has a next-page link, and that case expects no suggestion.
  const std::vector<ArticlePage> oneOfFive = {Page("http://h/book/1.html", Link("1_2.html", "下一页")),
                                              Page("http://h/book/2.html", ""), Page("http://h/book/3.html", ""),
                                              Page("http://h/book/4.html", ""), Page("http://h/book/5.html", "")};
  // The next-page text here leads from "1.html" to "2.html", another chapter rather than a second
  // page of the same article.
  const std::vector<ArticlePage> chaptersOnly = {Page("http://h/book/1.html", Link("2.html", "下一页")),
                                                 Page("http://h/book/2.html", Link("3.html", "下一页"))};
  const std::vector<ArticlePage> numbersOnly = {Page("http://h/book/1.html", Link("1_2.html", "[2]")),
                                                Page("http://h/book/2.html", Link("2_2.html", "[2]"))};
  const std::vector<Case> cases = {
      {"three-page chapters", threePages, "", "下一页"},
      {"two-page chapters: the link that says next", twoPages, "", "下一页"},
      {"a query address", queries, "", "下页"},
      {"one article of five is split", oneOfFive, "", ""},
      {"links to other chapters only", chaptersOnly, "", ""},
      {"page numbers only", numbersOnly, "", ""},
      {"the include lines would not take the next page", threePages, "chapter", ""},
      {"no page arrived", {{"http://h/book/1.html", ""}, {"http://h/book/2.html", ""}}, "", ""},
  };
  for (const Case& c : cases) {
    // The expected UTF-8 text goes through Gbk so it compares byte for byte with the GBK
    // suggestion.
    EXPECT_EQ(SuggestBodyNextPage(c.pages, "", c.includeLines), Gbk(c.expected)) << c.what;
  }
}

}  // namespace

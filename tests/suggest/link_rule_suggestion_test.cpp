#include "suggest/link_rule_suggestion.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/gbk_literal.h"
#include "text/gbk_codec.h"
#include "text/text_primitives.h"

namespace {

const char* const kTemplate = "http://site.test/list_(*).html";

// A listing page: a sidebar of the same address shape before the list (the
// same on every page), articles with pagination and an about link inside the
// list, categories outside.
std::string Listing(int page) {
  std::string items;
  for (int n = page * 10; n < page * 10 + 3; ++n) {
    items += "<li><a href=\"/a/" + std::to_string(n) + ".html\">" + Gbk("一篇足够长的文章标题") + "</a></li>\r\n";
  }
  return Gbk("<div id=\"hot\"><a href=\"/a/1.html\">热门文章标题很长很长很长</a> <a "
             "href=\"/a/2.html\">另一篇热门文章标题</a></div>\r\n"
             "<div class=\"cat\"><a href=\"/c/1.html\">本地</a></div>\r\n<ul class=\"list\">\r\n") +
         items + "<li><a href=\"/list_" + std::to_string(page + 1) + ".html\">" + Gbk("下一页") +
         "</a> <a href=\"/about/us.html\">" + Gbk("关于") + "</a></li>\r\n</ul>\r\n";
}

TEST(LinkRuleSuggestion, ArticleLinksWithoutTheSidebarOfTheSameShape) {
  const LinkRuleSuggestion s = SuggestLinkRules(kTemplate, Listing(1), Listing(2));
  ASSERT_TRUE(s.found) << static_cast<int>(s.failure);
  EXPECT_EQ(s.regionBefore, "<ul class=\"list\">");
  EXPECT_EQ(s.linkPrefix, "href=\"");
  EXPECT_EQ(s.linkSuffix, "\"");
  EXPECT_EQ(s.includeLines, "/a/");  // a folder rather than the ".html" every page has
  EXPECT_EQ(s.firstPageLinks,
            (TextList{"http://site.test/a/10.html", "http://site.test/a/11.html", "http://site.test/a/12.html"}));
  EXPECT_EQ(s.secondPageLinks.size(), 3u);
}

TEST(LinkRuleSuggestion, IncludeAndExcludeLinesForLinksInTheArticlesFolder) {
  // Pagination in the articles' folder: a second include line rejects one
  // kind, an exclude line the other.
  auto page = [](int p) {
    std::string text = "<div id=\"list\">";
    for (int n = p * 10; n < p * 10 + 3; ++n) {
      text += "<p><a href=\"/news/" + std::to_string(n) + ".html\">" + Gbk("新闻标题比较长") + "</a></p>";
    }
    return text + "<a href=\"/news/?page=" + std::to_string(p + 1) + "\">next</a><a href=\"/news/list_" +
           std::to_string(p + 1) + ".html\">more</a></div>";
  };
  const LinkRuleSuggestion s = SuggestLinkRules(kTemplate, page(1), page(2));
  ASSERT_TRUE(s.found) << static_cast<int>(s.failure);
  EXPECT_EQ(s.includeLines, "/news/\r\n.html");
  EXPECT_EQ(s.excludeLines, "/news/list_");
  EXPECT_EQ(s.firstPageLinks.size(), 3u);
}

// A crowded front page: a headline block and a ranking of the articles' own
// shape around the feed, a pinned item of that shape inside it, the same on
// both pages; only the feed changes. Each case writes the addresses the way
// one kind of site does.
TEST(LinkRuleSuggestion, TheFeedOfACrowdedPageWhateverItsAddressShape) {
  static constexpr const char* kChannels[] = {"economy", "world", "tech"};
  const struct {
    const char* kind;
    const char* listingTemplate;
    std::string (*href)(int n);
  } cases[] = {
      {"letter-digit ids", "http://site.test/list/(*)/",
       [](int n) {
         return "/c/7r" + std::string(1, static_cast<char>('a' + n % 26)) + "K" + std::to_string(n * 7919) + "x";
       }},
      {"hex ids", "http://site.test/list/(*)/",
       [](int n) {
         char hex[16];
         std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(n) * 2654435761u);
         return "/detail/" + std::string(hex) + ".html";
       }},
      {"thread ids in the query", "http://site.test/forum.php?mod=forumdisplay&fid=2&page=(*)",
       [](int n) { return "forum.php?mod=viewthread&tid=" + std::to_string(n); }},
      {"absolute addresses", "http://site.test/blog/page/(*)/",
       [](int n) { return "http://site.test/2024/05/" + std::to_string(n) + "/"; }},
      {"scheme-relative addresses", "http://site.test/list_(*).html",
       [](int n) { return "//site.test/a/" + std::to_string(n) + ".html"; }},
      {"a channel's name in the path", "http://site.test/list_(*).shtml",
       [](int n) {
         return "/" + std::string(kChannels[n % 3]) + "/2019_09_0" + std::to_string(n % 9 + 1) + "_" +
                std::to_string(n) + ".shtml";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto link = [&](int n, const char* text) {
      return "<a href=\"" + c.href(n) + "\">" + Gbk(text) + std::to_string(n) + "</a>";
    };
    const auto page = [&](int p) {
      std::string html = "<div class=\"nav\"><a href=\"/\">" + Gbk("首页") + "</a></div><div class=\"headline\">" +
                         link(900, "今天的头条新闻标题") + link(901, "今天的第二条头条") + "</div><ul class=\"feed\">" +
                         "<li class=\"pinned\">" + link(950, "置顶：本站的公告一则") + "</li>";
      for (int n = p * 10; n < p * 10 + 4; ++n) html += "<li>" + link(n, "一篇足够长的文章标题第") + "</li>";
      html += "</ul><ol class=\"rank\">";
      for (int n = 960; n < 966; ++n) html += "<li>" + link(n, "排行榜上的文章标题") + "</li>";
      return html + "</ol>";
    };
    const LinkRuleSuggestion s = SuggestLinkRules(c.listingTemplate, page(1), page(2));
    ASSERT_TRUE(s.found) << static_cast<int>(s.failure);
    TextList expected;
    for (int n = 10; n < 14; ++n) {
      const std::string href = c.href(n);
      expected.push_back(href.starts_with("http") || href.starts_with("//")
                             ? href
                             : "http://site.test" + (href.starts_with("/") ? href : "/" + href));
    }
    EXPECT_EQ(s.firstPageLinks, expected) << s.regionBefore << " " << s.excludeLines;
    EXPECT_EQ(s.secondPageLinks.size(), 4u);
  }
}

std::string Crowded(int page) {
  const auto article = [](int n) {
    return "<li><a href=\"/a/" + std::to_string(n) + ".html\">" + Gbk("一篇足够长的文章标题") + "</a></li>";
  };
  std::string html = "<ul class=\"list\">" + article(page * 10) + article(page * 10 + 1);
  for (char first = 'a'; first < 'e'; ++first) {
    for (char second = 'a'; second < 'k'; ++second) {
      html += "<li><a href=\"/a/x" + std::string{first, second} + "/1.html\">x</a></li>";
    }
  }
  return html + article(page * 10 + 2) + "</ul>";
}

TEST(LinkRuleSuggestion, SaysWhyItCannotDecide) {
  const struct {
    std::string first, second;
    SuggestionFailure reason;
  } cases[] = {
      {"<p>nothing</p>", Listing(2), SuggestionFailure::firstPageWithoutLinks},
      {"<p><a href=\"/a/1.html\"><img src=\"1.jpg\"></a> <a href=\"/a/2.html\"><img src=\"2.jpg\"></a></p>", Listing(2),
       SuggestionFailure::noFeedGroup},  // no link with any text
      {Listing(1), Listing(1), SuggestionFailure::noChangingLinkGroup},
      // Forty kinds of links in the articles' folder inside the list: more exclude lines than anyone could keep.
      {Crowded(1), Crowded(2), SuggestionFailure::linkNotExcludable},
      // Found by fuzzing: the feed is the second page's, and none of its articles is on the first page, so
      // there is no quoting of an article address to learn (under ASan, reading one anyway overflows).
      {"<a href>\"<a href=/>p", "<a href=2>i<a href=2>g<a href=0>A", SuggestionFailure::noQuoting},
  };
  for (const auto& c : cases) {
    const LinkRuleSuggestion s = SuggestLinkRules(kTemplate, c.first, c.second);
    EXPECT_FALSE(s.found);
    EXPECT_EQ(s.failure, c.reason);
    EXPECT_TRUE(s.regionBefore.empty() && s.firstPageLinks.empty());
  }
}

// An English front page: top stories in the feed's own markup, the feed split
// by an advertisement, addresses of dates, sections of one or two words and
// slugs, bylines and a ranking of the same shape; only the feed changes.
std::string NewsFront(int page) {
  static constexpr const char* kSections[] = {"world", "us/politics", "science", "arts/music", "health"};
  const auto address = [](int n) {
    return "/2019/0" + std::to_string(n % 9 + 1) + "/1" + std::to_string(n % 10) + "/" + kSections[n % 5] +
           "/story-number-" + std::string(1, static_cast<char>('a' + n % 26)) + "-in-the-news.html";
  };
  const auto story = [&](int n) {
    return "<li><article><h2><a href=\"" + address(n) + "\">A headline long enough to read " + std::to_string(n) +
           "</a></h2><p>Summary of the story.</p><p>By <a href=\"/by/writer-" + std::string(1, 'a' + n % 5) +
           "\">Writer</a></p></article></li>";
  };
  std::string html =
      "<nav><a href=\"/section/world\">World</a><a href=\"/section/science\">Science</a></nav>"
      "<section class=\"top\"><ol>";
  for (int n = 90; n < 93; ++n) html += story(n);
  html += "</ol></section><section class=\"latest\"><ol>";
  for (int n = page * 10; n < page * 10 + 6; ++n) {
    if (n == page * 10 + 3) html += "</ol><div><a href=\"https://ads.test/click?id=1\">Advertisement</a></div><ol>";
    html += story(n);
  }
  html += "</ol><a href=\"/section/us?page=" + std::to_string(page + 1) + "\">Show more</a></section><aside><ol>";
  for (int n = 95; n < 100; ++n)
    html += "<li><a href=\"" + address(n) + "\">Most popular story number " + std::to_string(n) + "</a></li>";
  return html + "</ol></aside>";
}

TEST(LinkRuleSuggestion, TheWholeFeedOfAnEnglishFrontPage) {
  const LinkRuleSuggestion s = SuggestLinkRules("http://site.test/section/us?page=(*)", NewsFront(1), NewsFront(2));
  ASSERT_TRUE(s.found) << static_cast<int>(s.failure);
  ASSERT_EQ(s.firstPageLinks.size(), 6u) << s.regionBefore << " | " << s.regionAfter << " | " << s.excludeLines;
  for (const std::string& link : s.firstPageLinks) EXPECT_NE(link.find("-in-the-news.html"), std::string::npos);
  EXPECT_NE(s.firstPageLinks.front().find("/2019/02/10/world/"), std::string::npos);
  EXPECT_EQ(s.secondPageLinks.size(), 6u);
  EXPECT_EQ(s.held, 2u);
}

// Where the feed's nearest tag first stands before a block of the same
// markup, the region is a chain of two pairs: the first moves past that block.
TEST(LinkRuleSuggestion, AChainedRegionWhereTheFeedsTagIsNotTheFirstOfItsText) {
  const auto page = [](int p) {
    const auto item = [](int n) {
      return "<div class=\"item\"><a href=\"/n/" + std::to_string(n) + ".html\">" + Gbk("这是一条足够长的新闻标题") +
             std::to_string(n) + "</a><p>" + Gbk("一段摘要文字，说明新闻内容") + "</p></div>";
    };
    std::string html = "<html><body><div class=\"list\"><h3>" + Gbk("要闻") + "</h3>";
    for (int n = 900; n < 903; ++n) html += item(n);
    html += "</div><div class=\"list\">";
    for (int n = p * 10; n < p * 10 + 5; ++n) html += item(n);
    return html + "</div><div class=\"pager\"><a href=\"/list_" + std::to_string(p + 1) + ".html\">" + Gbk("下一页") +
           "</a></div></body></html>";
  };
  const LinkRuleSuggestion s = SuggestLinkRules(kTemplate, page(1), page(2));
  ASSERT_TRUE(s.found) << static_cast<int>(s.failure);
  EXPECT_EQ(SplitLines(s.regionBefore).size(), 2u) << s.regionBefore;
  EXPECT_EQ(SplitLines(s.regionAfter).size(), 2u) << s.regionAfter;
  EXPECT_TRUE(s.excludeLines.empty()) << s.excludeLines;
  EXPECT_EQ(s.firstPageLinks,
            (TextList{"http://site.test/n/10.html", "http://site.test/n/11.html", "http://site.test/n/12.html",
                      "http://site.test/n/13.html", "http://site.test/n/14.html"}));
  EXPECT_EQ(s.secondPageLinks.size(), 5u);
}

// One listing page is enough: a second page that did not arrive, or that
// shows one post, only fails to confirm the rules (held 1 of 2).
TEST(LinkRuleSuggestion, OneListingPageIsEnough) {
  const auto blog = [](int first, int count) {
    std::string html = "<div class=\"posts\">";
    for (int n = first; n < first + count; ++n) {
      html += "<div class=\"post\"><h2><a href=\"/@ann/a-post-about-things-" + std::to_string(n) +
              "\">A post about things, part " + std::to_string(n) +
              "</a></h2><p>An excerpt of the post that runs on "
              "for a while.</p><a href=\"/@ann/a-post-about-things-" +
              std::to_string(n) + "\">Read more</a> <a href=\"/tag/things\">things</a></div>";
    }
    html += "</div><div class=\"side\"><ul>";
    for (int n = 90; n < 96; ++n) {
      html += "<li><a href=\"/@bob/popular-post-" + std::to_string(n) + "\">A popular post of another writer</a></li>";
    }
    return html + "</ul></div>";
  };
  const struct {
    const char* kind;
    std::string second;
    std::size_t secondLinks;
  } cases[] = {{"nothing arrived", "", 0}, {"a second page of one post", blog(20, 1), 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const LinkRuleSuggestion s = SuggestLinkRules("http://site.test/page/(*)", blog(1, 5), c.second);
    ASSERT_TRUE(s.found) << static_cast<int>(s.failure);
    EXPECT_EQ(s.firstPageLinks.size(), 10u);  // each post's headline and "Read more"
    EXPECT_EQ(s.firstPageLinks.front(), "http://site.test/@ann/a-post-about-things-1");
    EXPECT_EQ(s.secondPageLinks.size(), c.secondLinks);
    EXPECT_EQ(s.held, 1u);
    EXPECT_EQ(s.sampled, 2u);
  }
}

// Chapter names too short for headlines still make the feed when no link of
// the page has a headline's text.
TEST(LinkRuleSuggestion, ShortChapterNamesStillMakeAFeed) {
  const auto page = [](int p) {
    std::string html = "<div class=\"nav\"><a href=\"/\">" + Gbk("首页") + "</a></div><ul class=\"chapters\">";
    for (int n = p * 10; n < p * 10 + 4; ++n) {
      html += "<li><a href=\"/book/" + std::to_string(n) + ".html\">" + Gbk("第") + std::to_string(n) + Gbk("章") +
              "</a></li>";
    }
    return html + "</ul>";
  };
  const LinkRuleSuggestion s = SuggestLinkRules(kTemplate, page(1), page(2));
  ASSERT_TRUE(s.found) << static_cast<int>(s.failure);
  EXPECT_EQ(s.firstPageLinks.size(), 4u);
  EXPECT_EQ(s.held, 2u);
}

}  // namespace

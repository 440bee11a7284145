/*
 * Serves a small paged novel in GBK: two listing pages of chapter links, chapters split over pages
 * that link on to one another, and a JSON rule set aimed at this site. NovelChapters is the one
 * table that ListingPage, ChapterPage, NextLink, the route and NovelChapterParagraphs all read. So
 * a change to a chapter's page count, missing page or link flags reaches both the served pages and
 * the expected chapter text. Pages are composed in UTF-8, and Send converts each one to GBK.
 */
#include "tools/site_layouts/paged_novel_site.h"

#include <httplib.h>

#include "text/gbk_codec.h"

namespace {

// Escapes only < > & and the double quote. A single quote passes unchanged, so chapter 3's 'x & y'
// keeps its quotes while & becomes &amp;.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string PagePath(int chapter, int page) {
  // Page 1 of a chapter takes no suffix. Chapter 2's page 1 is /book/2.html, and its page 3 is
  // /book/2_3.html.
  return "/book/" + std::to_string(chapter) + (page == 1 ? "" : "_" + std::to_string(page)) + ".html";
}

std::string ListingPage(int listingPage) {
  const int count = static_cast<int>(NovelChapters().size());
  std::string html = "<html><head><meta charset=\"gbk\"><title>小说目录</title></head><body>\n";
  html += "<div class=\"nav\"><a href=\"/\">首页</a></div>\n<dl id=\"list\">\n";
  // Listing page p holds chapters (p-1)*kNovelChaptersPerListingPage+1 through
  // p*kNovelChaptersPerListingPage, stopping early at the last chapter.
  for (int n = (listingPage - 1) * kNovelChaptersPerListingPage + 1;
       n <= listingPage * kNovelChaptersPerListingPage && n <= count; ++n) {
    html += "<dd><a href=\"" + PagePath(n, 1) + "\">" + Escaped(NovelChapters()[n - 1].title) + "</a></dd>\n";
  }
  // A chapter the site lists but no longer serves.
  if (listingPage == 2) html += "<dd><a href=\"" + std::string(kNovelMissingChapterPath) + "\">第七章 失踪</a></dd>\n";
  // The pagination links are fixed at two pages, matching the two listing targets the route
  // serves.
  html += "</dl>\n<div class=\"pages\"><a href=\"/book/list_1.html\">1</a> <a href=\"/book/list_2.html\">2</a></div>\n";
  return html + "</body></html>\n";
}

// The address page `page` of a chapter links on to, or "" for none.
std::string NextLink(int chapter, int page) {
  // The checks run in this order. A chapter's own next page comes first, and only its last page
  // can loop back or link off. Chapter 5's last page links to /book/5.html, making a cycle, and
  // chapter 6's last page links to /ads/offer.html.
  const NovelChapter& c = NovelChapters()[chapter - 1];
  // Chapter 4's page 1 still links to /book/4_2.html, its missing page, and that link answers 404.
  if (page < c.pages) return PagePath(chapter, page + 1);
  if (c.loopsBack) return PagePath(chapter, 1);
  if (c.linksOff) return "/ads/offer.html";
  return {};
}

std::string ChapterPage(int chapter, int page) {
  const NovelChapter& c = NovelChapters()[chapter - 1];
  std::string html = "<html><head><meta charset=\"gbk\"><title>" + Escaped(c.title) + "</title></head><body>\n";
  html += "<h1 id=\"title\">" + Escaped(c.title) + "</h1>\n<div id=\"content\">\n";
  // Each paragraph ends with <br/> inside the content div. The first next-page link also sits
  // inside that div, before </div>.
  for (const std::string& paragraph : NovelPageParagraphs(chapter, page)) html += Escaped(paragraph) + "<br/>\n";
  const std::string next = NextLink(chapter, page);
  if (!next.empty()) html += "<p class=\"to-next\"><a href=\"" + next + "\">下一页</a></p>\n";
  html += "</div>\n<div class=\"bottom\"><a href=\"/book/list_1.html\">目录</a>";
  // A second next link sits outside the content div, with a single-quoted href and spaces around
  // the bold text.
  if (!next.empty()) html += " <a class=\"next\" href='" + next + "'> <b>下一页</b> </a>";
  return html + "</div>\n</body></html>\n";
}

void Send(httplib::Response& response, const std::string& utf8) {
  response.set_content(Utf8ToGbk(utf8), "text/html; charset=gbk");
}

}  // namespace

const std::vector<NovelChapter>& NovelChapters() {
  // Chapter 4 has missingPage 2, so its page 2 is never served.
  static const std::vector<NovelChapter> kChapters = {
      {.title = "第一章山村", .pages = 2},
      {.title = "第二章远行", .pages = 3},
      {.title = "第三章 \"书信\" <与> & '符号'", .pages = 2},
      {.title = "第四章缺页", .pages = 3, .missingPage = 2},
      {.title = "第五章回环", .pages = 2, .loopsBack = true},
      {.title = "第六章终章", .pages = 2, .linksOff = true},
  };
  return kChapters;
}

std::vector<std::string> NovelPageParagraphs(int chapter, int page) {
  std::vector<std::string> paragraphs;
  // Each page gets three numbered paragraphs, so the text of every page is distinct. Chapter 3
  // adds a paragraph holding characters that Escaped changes.
  for (int line = 1; line <= 3; ++line) {
    paragraphs.push_back("第" + std::to_string(chapter) + "章第" + std::to_string(page) + "页第" +
                         std::to_string(line) + "段，山高水长。");
  }
  if (chapter == 3) paragraphs.push_back("他写道：\"a < b && c > d\"，又说 'x & y'。");
  return paragraphs;
}

std::vector<std::string> NovelChapterParagraphs(int chapter) {
  const NovelChapter& c = NovelChapters()[chapter - 1];
  std::vector<std::string> paragraphs;
  for (int page = 1; page <= c.pages; ++page) {
    // Stops at the missing page. Chapter 4 has 3 pages with page 2 missing, so it yields only page
    // 1's paragraphs, even though page 3 is served.
    if (page == c.missingPage) break;
    for (std::string& p : NovelPageParagraphs(chapter, page)) paragraphs.push_back(std::move(p));
  }
  return paragraphs;
}

PagedNovelSite::PagedNovelSite() {
  server_.Routes().Get(".*", [](const httplib::Request& request, httplib::Response& response) {
    const std::string& target = request.target;
    // Only listing pages 1 and 2 are served. Targets must match exactly, so a query string added
    // to either one gives 404.
    for (int page = 1; page <= 2; ++page) {
      if (target == "/book/list_" + std::to_string(page) + ".html") return Send(response, ListingPage(page));
    }
    for (int chapter = 1; chapter <= static_cast<int>(NovelChapters().size()); ++chapter) {
      const NovelChapter& c = NovelChapters()[chapter - 1];
      for (int page = 1; page <= c.pages; ++page) {
        // Every chapter page is served except the missing one. The missing page and the listed
        // missing chapter fall through to 404.
        if (target == PagePath(chapter, page) && page != c.missingPage)
          return Send(response, ChapterPage(chapter, page));
      }
    }
    // The off-site page has a content div but no title heading.
    if (target == "/ads/offer.html") return Send(response, "<html><body><div id=\"content\">广告</div></body></html>");
    response.status = 404;
    response.set_content("<html><body>404</body></html>", "text/html");
  });
}

PagedNovelSite::~PagedNovelSite() = default;

bool PagedNovelSite::Start() { return server_.Start(); }

std::string PagedNovelSite::ListingTemplate() const { return server_.Base() + "/book/list_(*).html"; }

// The markers repeat the exact strings that ListingPage and ChapterPage emit: <dl id="list"> and
// </dl>, <h1 id="title"> and </h1>, <div id="content"> and </div>. bodyNextPage is the text of the
// next-page links.
std::string PagedNovelSite::RulesJson(const std::string& outputFolder) const {
  return R"({"format": "gleaner-rules", "version": 1,
  "urlTemplate": ")" +
         ListingTemplate() + R"(", "startPage": "1", "pageStep": "1", "targetPage": "2",
  "regionBefore": ["<dl id=\"list\">"], "regionAfter": ["</dl>"],
  "linkPrefix": "href=\"", "linkSuffix": "\"", "includeLines": ["book"], "excludeLines": ["list"],
  "titleBefore": ["<h1 id=\"title\">"], "titleAfter": ["</h1>"],
  "bodyBefore": ["<div id=\"content\">"], "bodyAfter": ["</div>"],
  "findLines": [], "replaceLines": [],
  "useDigitRunFilter": false, "useAdWordFilter": false, "useUrlPartFilter": false,
  "outputFolder": ")" +
         outputFolder + R"(", "delayMs": "0", "bodyNextPage": "下一页", "bookTitle": "山村记"})";
}

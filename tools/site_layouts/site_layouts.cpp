/*
 * Renders twelve test site layouts, each a namespace with Article (address of an article number),
 * Listing (a listing page) and Page (an article page). SiteLayouts registers them in one static
 * table with a name, description, charset and listing address pattern. Listings draw the page's
 * feed numbers through Items and four fixed numbers through Sidebar. Every title and paragraph
 * comes from ArticleContent through ContentTitle and TrueBody, so served text matches what a
 * collection is measured against. Markup is built by string concatenation with CRLF line ends, and
 * each layout varies structure, quoting, address shape and clutter inside the body.
 */
#include "tools/site_layouts/site_layouts.h"

#include <cstdint>
#include <cstdio>

#include "tools/site_layouts/site_content.h"

namespace {

using std::to_string;

// Rebuilds the whole article for its title on each call; cheap because ArticleContent is
// deterministic and keeps nothing.
std::string ContentTitle(int number) { return ArticleContent(number).title; }

// Only GBK gets the http-equiv declaration; Utf8Header and Utf8MetaOnly both get the same utf-8
// meta here.
std::string Head(PageCharset charset, const std::string& title) {
  const std::string meta = charset == PageCharset::Gbk
                               ? "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">"
                               : "<meta charset=\"utf-8\">";
  return "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n" + meta + "\r\n<title>" + title + "</title>\r\n</head>\r\n";
}

// The article numbers of a listing page.
template <typename Item>
std::string Items(const LayoutContext& context, int page, Item item) {
  std::string items;
  // Page p covers numbers (p - 1) * perPage + 1 to p * perPage: with perPage 10, page 2 lists 11
  // to 20, so pages never share a feed article.
  for (int n = (page - 1) * context.perPage + 1; n <= page * context.perPage; ++n) items += item(n);
  return items;
}

// Four numbers from kSidebarFirst, the same on every listing page, so the sidebar repeats while
// the feed changes.
template <typename Item>
std::string Sidebar(Item item) {
  std::string items;
  for (int n = kSidebarFirst; n < kSidebarFirst + 4; ++n) items += item(n);
  return items;
}

// The body paragraphs, each wrapped; `between(k)` goes after paragraph k (from 0).
template <typename Between>
std::string Paragraphs(int number, const std::string& open, const std::string& close, Between between) {
  std::string text;
  const auto paragraphs = TrueBody(number);
  // Each paragraph is wrapped in open and close, ends with CRLF, then gets whatever between(k)
  // returns; k counts from 0.
  for (std::size_t k = 0; k < paragraphs.size(); ++k) text += open + paragraphs[k] + close + "\r\n" + between(k);
  return text;
}

// The between callback for layouts that insert nothing into the body.
std::string Nothing(std::size_t) { return {}; }

// 1. Nested divs with ids; the sidebar after the list; an ad and a script inside the body; share bar after it.
namespace div_id {
// Absolute path with the article number in it, also used for the listing's links.
std::string Article(int n) { return "/a/" + to_string(n) + ".html"; }
std::string Listing(const LayoutContext& c, int page) {
  return Head(PageCharset::Utf8Header, "绿城新闻网 - 第" + to_string(page) + "页") +
         "<body>\r\n<div id=\"nav\"><a href=\"/\">首页</a> <a href=\"/c/1.html\">本地</a> <a "
         "href=\"/c/2.html\">社会</a></div>\r\n"
         "<div id=\"main\">\r\n<h3>最新消息</h3>\r\n<div id=\"list\">\r\n" +
         Items(c, page,
               [](int n) {
                 // Each feed entry carries a date span after the title link, inside the same item
                 // div.
                 return "<div class=\"item\"><a href=\"" + Article(n) + "\">" + ContentTitle(n) +
                        "</a><span class=\"time\">三月一日</span></div>\r\n";
               }) +
         "</div>\r\n<div id=\"pager\"><a href=\"/list_1.html\">首页</a> <a href=\"/list_" + to_string(page + 1) +
         ".html\">下一页</a></div>\r\n</div>\r\n<div id=\"side\">\r\n<h3>热门</h3>\r\n<ul>\r\n" +
         Sidebar([](int n) { return "<li><a href=\"" + Article(n) + "\">" + ContentTitle(n) + "</a></li>\r\n"; }) +
         "</ul>\r\n</div>\r\n<div id=\"foot\"><a href=\"/about.html\">关于我们</a></div>\r\n</body>\r\n</html>\r\n";
}
// The title appears in the title tag with a site suffix and bare in h1; the info line and share
// bar sit around the content div.
std::string Page(const LayoutContext&, int n) {
  const std::string title = ContentTitle(n);
  return Head(PageCharset::Utf8Header, title + "_绿城新闻网") +
         "<body>\r\n<div id=\"nav\"><a href=\"/\">首页</a> <a href=\"/c/1.html\">本地</a></div>\r\n<div "
         "id=\"article\">\r\n<h1>" +
         title + "</h1>\r\n<div class=\"info\">来源：绿城新闻网　作者：本网记者</div>\r\n<div id=\"content\">\r\n" +
         Paragraphs(n, "<p>", "</p>",
                    [](std::size_t k) {
                      // Inserted after the second paragraph: an ad block and a script whose string
                      // literal holds paragraph markup that is not part of the body.
                      return k == 1 ? std::string(
                                          "<div class=\"ad\">广告：家电特卖</div>\r\n<script>var slot = "
                                          "\"<p>ad</p>\";</script>\r\n")
                                    : std::string();
                    }) +
         "</div>\r\n<div class=\"share\">分享到：<a href=\"#\">微博</a> <a href=\"#\">微信</a></div>\r\n</div>\r\n"
         "<div id=\"foot\">版权所有</div>\r\n</body>\r\n</html>\r\n";
}
}  // namespace div_id

// 2. ul/li lists in single quotes, pagination inside the list, a sidebar list of the same class; title in h2.
namespace ul_li {
// Listing links use single-quoted href attributes with this path.
std::string Article(int n) { return "/news/" + to_string(n) + ".htm"; }
std::string Listing(const LayoutContext& c, int page) {
  std::string pages;
  // Links to every page 1 to c.pages, placed as the last li of the same news-list ul as the feed.
  for (int p = 1; p <= c.pages; ++p) pages += "<a href='/news/list_" + to_string(p) + ".htm'>" + to_string(p) + "</a> ";
  return Head(PageCharset::Gbk, "江南晚报 本地频道") +
         "<body>\r\n<div class=\"top\"><a href='/news/list_1.htm'>本地</a> <a "
         "href='/sports/list_1.htm'>体育</a></div>\r\n"
         "<div class=\"box\">\r\n<ul class='news-list'>\r\n" +
         Items(c, page,
               [](int n) {
                 // A category span precedes each link, and links open in a new window.
                 return "<li><span>[本地]</span><a href='" + Article(n) + "' target='_blank'>" + ContentTitle(n) +
                        "</a></li>\r\n";
               }) +
         "<li class='pages'>" + pages +
         "</li>\r\n</ul>\r\n</div>\r\n<div class=\"hot\">\r\n<ul class='news-list'>\r\n" +
         Sidebar([](int n) { return "<li><a href='" + Article(n) + "'>" + ContentTitle(n) + "</a></li>\r\n"; }) +
         "</ul>\r\n</div>\r\n</body>\r\n</html>\r\n";
}
// A related list after the body links articles n + 1 and n + 2 with their titles, inside the
// article-body div.
std::string Page(const LayoutContext&, int n) {
  const std::string title = ContentTitle(n);
  return Head(PageCharset::Gbk, title + " - 本地频道 - 江南晚报") + "<body>\r\n<div class=\"hd\"><h2>" + title +
         "</h2></div>\r\n<div class=\"article-body\">\r\n" + Paragraphs(n, "<p>", "</p>", Nothing) +
         "<div class=\"related\">\r\n<h4>相关文章</h4>\r\n<ul>\r\n<li><a href='" + Article(n + 1) + "'>" +
         ContentTitle(n + 1) + "</a></li>\r\n<li><a href='" + Article(n + 2) + "'>" + ContentTitle(n + 2) +
         "</a></li>\r\n</ul>\r\n</div>\r\n</div>\r\n</body>\r\n</html>\r\n";
}
}  // namespace ul_li

// 3. Tables; relative addresses without a leading slash; pagination in the last row of the list table.
namespace table {
// The registry form; the listing itself writes the same address relative, without the leading
// slash.
std::string Article(int n) { return "/show.asp?id=" + to_string(n); }
std::string Listing(const LayoutContext& c, int page) {
  return Head(PageCharset::Gbk, "江城在线") + "<body>\r\n<table width=\"100%\" class=\"list\">\r\n" +
         Items(c, page,
               [](int n) {
                 // Relative href, resolved against the listing page's address.
                 return "<tr><td class=\"t\"><a href=\"show.asp?id=" + to_string(n) + "\">" + ContentTitle(n) +
                        "</a></td><td class=\"d\">三月</td></tr>\r\n";
               }) +
         "<tr><td colspan=\"2\">共" + to_string(c.pages) + "页 <a href=\"list.asp?page=" + to_string(page + 1) +
         "\">下一页</a></td></tr>\r\n</table>\r\n<table class=\"side\">\r\n" + Sidebar([](int n) {
           // The side table uses the same relative form as the feed rows.
           return "<tr><td><a href=\"show.asp?id=" + to_string(n) + "\">" + ContentTitle(n) + "</a></td></tr>\r\n";
         }) +
         "</table>\r\n</body>\r\n</html>\r\n";
}
// The title sits in a table cell, not a heading; body paragraphs share the content cell with
// nothing else.
std::string Page(const LayoutContext&, int n) {
  const std::string title = ContentTitle(n);
  return Head(PageCharset::Gbk, title + "|江城在线") + "<body>\r\n<table class=\"main\">\r\n<tr><td class=\"title\">" +
         title + "</td></tr>\r\n<tr><td class=\"content\">\r\n" + Paragraphs(n, "<p>", "</p>", Nothing) +
         "</td></tr>\r\n<tr><td class=\"tools\"><a href=\"javascript:window.print()\">打印本页</a></td></tr>\r\n"
         "</table>\r\n</body>\r\n</html>\r\n";
}
}  // namespace table

// 4. article/section, absolute addresses, UTF-8 declared only in <meta>; a figure caption inside the body.
namespace article_section {
// Trailing slash; listings prefix c.base to make the address absolute.
std::string Article(int n) { return "/post/" + to_string(n) + "/"; }
std::string Listing(const LayoutContext& c, int page) {
  return Head(PageCharset::Utf8MetaOnly, "慢生活博客") + "<body>\r\n<main>\r\n<section class=\"feed\">\r\n" +
         Items(c, page,
               [&](int n) {
                 // The excerpt takes the first 30 bytes of paragraph one; the stock sentences hold
                 // only three-byte UTF-8 characters, so that is exactly ten characters and never
                 // cuts one in half.
                 return "<article class=\"post\"><h2 class=\"entry-title\"><a href=\"" + c.base + Article(n) + "\">" +
                        ContentTitle(n) + "</a></h2><p class=\"excerpt\">" + TrueBody(n).front().substr(0, 30) +
                        "</p></article>\r\n";
               }) +
         "</section>\r\n<nav class=\"pagination\"><a href=\"/blog/page/" + to_string(page + 1) +
         "/\">下一页</a></nav>\r\n</main>\r\n<aside>\r\n<section class=\"widget\">\r\n<h3>推荐阅读</h3>\r\n<ul>\r\n" +
         Sidebar([&](int n) {
           // Captures c by reference for c.base, as the feed lambda does.
           return "<li><a href=\"" + c.base + Article(n) + "\">" + ContentTitle(n) + "</a></li>\r\n";
         }) +
         "</ul>\r\n</section>\r\n</aside>\r\n</body>\r\n</html>\r\n";
}
// A figure with an image and caption goes after the first paragraph, inside entry-content.
std::string Page(const LayoutContext&, int n) {
  const std::string title = ContentTitle(n);
  return Head(PageCharset::Utf8MetaOnly, title + " — 慢生活博客") +
         "<body>\r\n<article class=\"post\">\r\n<header><h1 class=\"entry-title\">" + title +
         "</h1><div class=\"meta\">发布于三月一日</div></header>\r\n<section class=\"entry-content\">\r\n" +
         Paragraphs(
             n, "<p>", "</p>",
             [](std::size_t k) {
               // k == 0 puts the figure between paragraphs one and two.
               return k == 0
                          ? std::string(
                                "<figure><img src=\"/a.jpg\" alt=\"\"><figcaption>图为现场</figcaption></figure>\r\n")
                          : std::string();
             }) +
         "</section>\r\n<footer class=\"entry-footer\"><a "
         "href=\"/tag/1/\">城市</a></footer>\r\n</article>\r\n</body>\r\n</html>\r\n";
}
}  // namespace article_section

// 5. Thumbnail and name links to the same article, pagination inside the list; title in a div of class art-title.
namespace div_class {
// Query-string address; the number is the only part that changes.
std::string Article(int n) { return "/view.php?aid=" + to_string(n); }
std::string Listing(const LayoutContext& c, int page) {
  return Head(PageCharset::Gbk, "湖畔资讯") + "<body>\r\n<div class=\"content-list\">\r\n" +
         Items(c, page,
               [](int n) {
                 // Two links per entry point to the same article: an image-only thumb link, then
                 // the name link with the title.
                 return "<div class=\"entry\"><a href=\"" + Article(n) + "\" class=\"thumb\"><img src=\"/img/" +
                        to_string(n) + ".jpg\"></a><a href=\"" + Article(n) + "\" class=\"name\">" + ContentTitle(n) +
                        "</a></div>\r\n";
               }) +
         "<div class=\"pagelist\"><a href=\"/list.php?p=" + to_string(page > 1 ? page - 1 : 1) +
         "\">上一页</a><a href=\"/list.php?p=" + to_string(page + 1) +
         "\">下一页</a></div>\r\n</div>\r\n"
         "<div class=\"sidebar\">\r\n" +
         Sidebar([](int n) {
           // Sidebar entries reuse the entry and name classes of the feed, without the thumbnail.
           return "<div class=\"entry\"><a href=\"" + Article(n) + "\" class=\"name\">" + ContentTitle(n) +
                  "</a></div>\r\n";
         }) +
         "</div>\r\n</body>\r\n</html>\r\n";
}
std::string Page(const LayoutContext&, int n) {
  const std::string title = ContentTitle(n);
  // The day shown is n % 28 + 1, from 1 to 28: article 30 shows day 3.
  return Head(PageCharset::Gbk, title + "_湖畔资讯") + "<body>\r\n<div class=\"art\">\r\n<div class=\"art-title\">" +
         title + "</div>\r\n<div class=\"art-info\">时间：三月" + to_string(n % 28 + 1) +
         "日　来源：本站</div>\r\n<div class=\"art-content\">\r\n" +
         Paragraphs(n, "<p>", "</p>",
                    [](std::size_t k) {
                      // After the third paragraph, a script call and an ad div sit between body
                      // paragraphs.
                      return k == 2 ? std::string(
                                          "<script type=\"text/javascript\">show_ad('inline');</script>\r\n"
                                          "<div class=\"ad\">推广：湖畔茶社</div>\r\n")
                                    : std::string();
                    }) +
         "</div>\r\n<div class=\"art-page\"><a href=\"" + Article(n + 1) +
         "\">下一篇</a></div>\r\n</div>\r\n</body>\r\n</html>\r\n";
}
}  // namespace div_class

// 6. A novel's chapter list (dl/dd) after a "newest chapters" list of the same shape; the body in <br> lines.
namespace novel {
// Chapters of one book share one directory; only the number varies.
std::string Article(int n) { return "/book/7/" + to_string(n) + ".html"; }
// Registered as this layout's title function, so the expected title includes the chapter prefix.
std::string Title(int n) { return "第" + to_string(n) + "章 " + ContentTitle(n); }
// The newest-chapters dl comes before the main chapter dl, and both use dd links of the same
// shape.
std::string Listing(const LayoutContext& c, int page) {
  return Head(PageCharset::Gbk, "江湖夜雨最新章节_笔趣小说") +
         "<body>\r\n<div class=\"newest\">\r\n<dl>\r\n<dt>《江湖夜雨》最新章节</dt>\r\n" +
         Sidebar([](int n) { return "<dd><a href=\"" + Article(n) + "\">" + Title(n) + "</a></dd>\r\n"; }) +
         "</dl>\r\n</div>\r\n<div class=\"listmain\">\r\n<dl>\r\n<dt>《江湖夜雨》正文</dt>\r\n" +
         Items(c, page, [](int n) { return "<dd><a href=\"" + Article(n) + "\">" + Title(n) + "</a></dd>\r\n"; }) +
         "</dl>\r\n</div>\r\n<div class=\"page\"><a href=\"/book/7/index_" + to_string(page + 1) +
         ".html\">下一页</a></div>\r\n</body>\r\n</html>\r\n";
}
// The body has no p tags: each paragraph is a line of text inside one div.
std::string Page(const LayoutContext&, int n) {
  std::string lines;
  // Each line starts with two full-width spaces and ends with two br tags.
  for (const std::string& paragraph : TrueBody(n)) lines += "　　" + paragraph + "<br /><br />\r\n";
  return Head(PageCharset::Gbk, Title(n) + "_江湖夜雨_笔趣小说") + "<body>\r\n<div class=\"bookname\"><h1>" + Title(n) +
         "</h1></div>\r\n<div id=\"chaptercontent\">\r\n" + lines + "</div>\r\n<div class=\"bottem\"><a href=\"" +
         Article(n - 1) + "\">上一章</a> <a href=\"" + Article(n + 1) + "\">下一章</a></div>\r\n</body>\r\n</html>\r\n";
}
}  // namespace novel

// 7. Old capitalised markup with unquoted attributes; the title in FONT/B inside a cell.
namespace legacy {
// Listing links write this path as an unquoted HREF value.
std::string Article(int n) { return "/art/" + to_string(n) + ".htm"; }
std::string Listing(const LayoutContext& c, int page) {
  // Uppercase tags and unquoted attributes throughout; the feed is a nested table in the left
  // cell.
  return Head(PageCharset::Gbk, "老城文史网") + "<BODY>\r\n<TABLE WIDTH=760><TR><TD CLASS=left>\r\n<TABLE>\r\n" +
         Items(c, page,
               [](int n) { return "<TR><TD><A HREF=" + Article(n) + ">" + ContentTitle(n) + "</A></TD></TR>\r\n"; }) +
         "</TABLE>\r\n</TD><TD CLASS=right><B>推荐</B><BR>\r\n" +
         Sidebar([](int n) { return "<A HREF=" + Article(n) + ">" + ContentTitle(n) + "</A><BR>\r\n"; }) +
         "</TD></TR></TABLE>\r\n<CENTER><A HREF=/art/list" + to_string(page + 1) +
         ".htm>下一页</A></CENTER>\r\n</BODY>\r\n</HTML>\r\n";
}
// The title is bold text in a FONT inside a centred cell, not in a heading.
std::string Page(const LayoutContext&, int n) {
  const std::string title = ContentTitle(n);
  return Head(PageCharset::Gbk, title + "--老城文史网") +
         "<BODY>\r\n<TABLE WIDTH=760>\r\n<TR><TD ALIGN=center><FONT SIZE=5><B>" + title +
         "</B></FONT></TD></TR>\r\n<TR><TD CLASS=text>\r\n" + Paragraphs(n, "<P>", "</P>", Nothing) +
         "</TD></TR>\r\n</TABLE>\r\n<CENTER><A HREF=/art/list1.htm>返回列表</A></CENTER>\r\n</BODY>\r\n</HTML>\r\n";
}
}  // namespace legacy

// 8. A breadcrumb that repeats the title before the h2 headline; pagination in the list box; a share bar inside the
// body block.
namespace breadcrumb {
// Detail address with the number after an underscore.
std::string Article(int n) { return "/info/detail_" + to_string(n) + ".html"; }
std::string Listing(const LayoutContext& c, int page) {
  std::string pages;
  // Page links 1 to c.pages sit in a div after the ul, inside list-box.
  for (int p = 1; p <= c.pages; ++p) pages += "<a href=\"/info/" + to_string(p) + "/\">" + to_string(p) + "</a>";
  return Head(PageCharset::Utf8Header, "资讯-城市生活网") +
         "<body>\r\n<div class=\"crumb\"><a href=\"/\">首页</a> &gt; 资讯</div>\r\n<div "
         "class=\"list-box\">\r\n<ul>\r\n" +
         Items(c, page,
               [](int n) {
                 // The title is written twice per link, as the title attribute and as the link
                 // text.
                 return "<li><a href=\"" + Article(n) + "\" title=\"" + ContentTitle(n) + "\">" + ContentTitle(n) +
                        "</a><em>三月一日</em></li>\r\n";
               }) +
         "</ul>\r\n<div class=\"page\">" + pages +
         "</div>\r\n</div>\r\n<div class=\"right-box\">\r\n<h4>排行</h4>\r\n<ul>\r\n" +
         Sidebar([](int n) { return "<li><a href=\"" + Article(n) + "\">" + ContentTitle(n) + "</a></li>\r\n"; }) +
         "</ul>\r\n</div>\r\n</body>\r\n</html>\r\n";
}
// The title appears three times: in the page title, as the last breadcrumb span, and in the h2
// headline.
std::string Page(const LayoutContext&, int n) {
  const std::string title = ContentTitle(n);
  return Head(PageCharset::Utf8Header, title + "-资讯-城市生活网") +
         "<body>\r\n<div class=\"crumb\"><a href=\"/\">首页</a> &gt; <a href=\"/info/1/\">资讯</a> &gt; <span>" +
         title + "</span></div>\r\n<div class=\"detail\">\r\n<h2 class=\"headline\">" + title +
         "</h2>\r\n<div class=\"info\">来源：本站　发布时间：三月" + to_string(n % 28 + 1) +
         "日</div>\r\n<div class=\"text\">\r\n" + Paragraphs(n, "<p>", "</p>", Nothing) +
         "<div class=\"share\"><a href=\"#\">微博</a><a "
         "href=\"#\">微信</a></div>\r\n</div>\r\n</div>\r\n</body>\r\n</html>\r\n";
}
}  // namespace breadcrumb

// Letters for a number, for addresses that carry a word instead of a number: 1 -> "b", 26 -> "ba".
std::string Letters(int n) {
  // Bijective to base 26 only for n >= 1 in its first digit: 0 gives "a", 27 gives "bb" (27 % 26 =
  // 1, then 1 % 26 = 1).
  std::string letters;
  // The do loop gives at least one letter, so 0 still yields "a".
  do {
    letters.insert(letters.begin(), static_cast<char>('a' + n % 26));
    n /= 26;
  } while (n > 0);
  return letters;
}

// An id of letters and digits, the same for the same number: 11 characters, both kinds mixed.
std::string LetterDigitId(int n) {
  // One digit from 7 to 9 (n % 3), then ten characters from MadeUpId with salt 0: n = 4 starts
  // with 8.
  return to_string(7 + n % 3) + MadeUpId(n, 10, "0123456789abcdefghijkLMNOPQRSTUVWXYZ", 0);
}

// 9. An HTML5 blog: absolute addresses whose last part is a word slug, an og:title, the body in nested blocks.
namespace html5_blog {
std::string Article(int n) {
  static constexpr const char* kWords[] = {"city", "garden", "library", "river", "market", "school"};
  // Month digit n % 9 + 1, word n % 6, slug Letters(n): n = 7 gives month 08, word garden and slug
  // h.
  return "/2024/0" + to_string(n % 9 + 1) + "/" + kWords[n % 6] + "-notes-" + Letters(n) + "/";
}
std::string Listing(const LayoutContext& c, int page) {
  // Header links to the site root and about page are also absolute, built from c.base.
  return Head(PageCharset::Utf8MetaOnly, "林间笔记") +
         "<body class=\"home blog\">\r\n<header class=\"site-header\"><p class=\"site-title\"><a href=\"" + c.base +
         "/\">林间笔记</a></p><nav><a href=\"" + c.base +
         "/about/\">关于</a></nav></header>\r\n<main id=\"main\">\r\n" +
         Items(c, page,
               [&](int n) {
                 // The summary is the first 27 bytes of paragraph one, nine three-byte characters.
                 return "<article class=\"post\">\r\n  <h2 class=\"entry-title\"><a href=\"" + c.base + Article(n) +
                        "\" rel=\"bookmark\">" + ContentTitle(n) + "</a></h2>\r\n  <div class=\"entry-summary\"><p>" +
                        TrueBody(n).front().substr(0, 27) + "</p></div>\r\n</article>\r\n";
               }) +
         "<nav class=\"navigation\"><a class=\"next\" href=\"" + c.base + "/page/" + to_string(page + 1) +
         "/\">更早的文章</a></nav>\r\n</main>\r\n<aside class=\"widget-area\">\r\n<section "
         "class=\"widget\"><h2>近期文章</h2>"
         "<ul>\r\n" +
         Sidebar([&](int n) {
           return "<li><a href=\"" + c.base + Article(n) + "\">" + ContentTitle(n) + "</a></li>\r\n";
         }) +
         "</ul></section>\r\n</aside>\r\n</body>\r\n</html>\r\n";
}
// Builds its own head instead of calling Head, to add a lang attribute and an og:title meta
// carrying the bare title.
std::string Page(const LayoutContext&, int n) {
  const std::string title = ContentTitle(n);
  const auto paragraphs = TrueBody(n);
  std::string body;
  // Odd paragraphs (k = 1, 3, 5) get two nested divs; even ones stay bare p elements.
  for (std::size_t k = 0; k < paragraphs.size(); ++k) {
    // Some paragraphs sit in a group block of their own, as block editors write them.
    body += k % 2 == 1 ? "<div class=\"wp-block-group\"><div class=\"inner\">\r\n<p>" + paragraphs[k] +
                             "</p>\r\n</div></div>\r\n"
                       : "<p>" + paragraphs[k] + "</p>\r\n";
  }
  return "<!DOCTYPE html>\r\n<html lang=\"zh\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>" + title +
         " – 林间笔记</title>\r\n<meta property=\"og:title\" content=\"" + title +
         "\">\r\n</head>\r\n<body class=\"single\">\r\n<header class=\"site-header\"><p "
         "class=\"site-title\">林间笔记</p></header>\r\n"
         "<main id=\"main\">\r\n<article class=\"post\">\r\n<header class=\"entry-header\"><h1 class=\"entry-title\">" +
         title + "</h1><div class=\"entry-meta\">发布于三月一日</div></header>\r\n<div class=\"entry-content\">\r\n" +
         body +
         "</div>\r\n<footer class=\"entry-footer\"><span class=\"cat-links\">分类：<a "
         "href=\"/category/life/\">生活</a></span>"
         "</footer>\r\n</article>\r\n</main>\r\n</body>\r\n</html>\r\n";
}
}  // namespace html5_blog

// 10. A forum: the thread list differs only in tid=, pinned threads of that shape at its top on every page; the first
// post in <br> lines, short replies after it.
namespace forum {
// Thread id is 5000 + n, so article 1 is tid 5001.
std::string Article(int n) { return "/forum.php?mod=viewthread&tid=" + to_string(5000 + n); }
std::string Listing(const LayoutContext& c, int page) {
  // kind prefixes the tbody id, so pinned and normal rows differ only in that prefix and the tid.
  const auto row = [](int n, const char* kind) {
    return "<tbody id=\"" + std::string(kind) + "thread_" + to_string(5000 + n) +
           "\"><tr><th class=\"common\"><a href=\"forum.php?mod=viewthread&tid=" + to_string(5000 + n) +
           "\" class=\"s xst\">" + ContentTitle(n) + "</a></th><td class=\"by\">网友</td></tr></tbody>\r\n";
  };
  return Head(PageCharset::Gbk, "灌水区 - 城市论坛") +
         "<body>\r\n<div id=\"hd\"><a href=\"forum.php\">城市论坛</a></div>\r\n<div id=\"threadlist\">\r\n<table "
         "id=\"threadlisttableid\">\r\n" +
         Sidebar([&](int n) { return row(n, "stick"); }) + Items(c, page, [&](int n) { return row(n, "normal"); }) +
         "</table>\r\n</div>\r\n<div class=\"pg\"><a href=\"forum.php?mod=forumdisplay&fid=2&page=" +
         to_string(page + 1) + "\" class=\"nxt\">下一页</a></div>\r\n</body>\r\n</html>\r\n";
}
std::string Page(const LayoutContext&, int n) {
  const std::string title = ContentTitle(n);
  std::string lines;
  for (const std::string& paragraph : TrueBody(n)) lines += paragraph + "<br />\r\n";
  // Each post is a t_f block with a signature after it, inside nested pct and pcb divs.
  const auto post = [](int id, const std::string& text) {
    return "<div class=\"pct\"><div class=\"pcb\"><div class=\"t_f\" id=\"postmessage_" + to_string(id) + "\">\r\n" +
           text + "</div><div class=\"sign\">签名：热爱生活</div></div></div>\r\n";
  };
  // Post ids 90000 + 3n to 90002 + 3n: n = 4 gives 90012, 90013 and 90014, so ids never repeat
  // across threads.
  return Head(PageCharset::Gbk, title + " - 灌水区 - 城市论坛") +
         "<body>\r\n<div id=\"hd\"><a href=\"forum.php\">城市论坛</a></div>\r\n"
         "<h1 class=\"ts\"><span id=\"thread_subject\">" +
         title + "</span></h1>\r\n<div id=\"postlist\">\r\n" + post(90000 + n * 3, lines) +
         post(90001 + n * 3, "顶一下<br />\r\n") + post(90002 + n * 3, "路过<br />\r\n") +
         "</div>\r\n</body>\r\n</html>\r\n";
}
}  // namespace forum

// 11. A tech feed: hex ids, a "hot" list of that shape after the feed; the white space around the body's end
// differs from article to article.
namespace tech_feed {
std::string Hex(int n) {
  char hex[9];
  // Eight lowercase hex digits of n times a constant, wrapped to 32 bits; the ninth byte holds the
  // terminator.
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(n) * 2654435761u);
  return hex;
}
std::string Article(int n) { return "/detail/" + Hex(n) + ".html"; }
std::string Listing(const LayoutContext& c, int page) {
  return Head(PageCharset::Utf8Header, "极客快讯") + "<body>\r\n<div class=\"feed\">\r\n" +
         Items(c, page,
               [](int n) {
                 // A relative-time meta span follows each title link.
                 return "<div class=\"feed-item\"><a class=\"title\" href=\"" + Article(n) + "\">" + ContentTitle(n) +
                        "</a><span class=\"meta\">三分钟前</span></div>\r\n";
               }) +
         "<a class=\"more\" href=\"/feed?page=" + to_string(page + 1) +
         "\">加载更多</a>\r\n</div>\r\n<div class=\"hot\">" +
         Sidebar([](int n) { return "<a href=\"" + Article(n) + "\">" + ContentTitle(n) + "</a>"; }) +
         "</div>\r\n</body>\r\n</html>\r\n";
}
// What separates the body's closing div, the empty comment and the tag div varies with n % 4: a
// space, CRLF, CRLF plus tab, or two spaces.
std::string Page(const LayoutContext&, int n) {
  static constexpr const char* kSpaces[] = {" ", "\r\n", "\r\n\t", "  "};
  const std::string space = kSpaces[n % 4];
  const std::string title = ContentTitle(n);
  return Head(PageCharset::Utf8Header, title + " - 极客快讯") +
         "<body>\r\n<div class=\"article\">\r\n<h1 class=\"article-title\">" + title +
         "</h1>\r\n<div class=\"article-content\">" + Paragraphs(n, "<p>", "</p>", Nothing) + "</div>" + space +
         "<!---->" + space +
         "<div class=\"article-tag\"><a href=\"/tag/city\">城市</a></div>\r\n</div>\r\n</body>\r\n</html>\r\n";
}
}  // namespace tech_feed

// 12. A crowded portal front page: letter-digit ids written scheme-relative, a headline block, a ranking and two
// channel lists of that shape around the feed; on the article pages a constant <h1> logo, the title in an h2 that
// the <title> adds a note to, an editor line in every body and nested blocks in some.
namespace portal {
std::string Article(int n) { return "/c/" + LetterDigitId(n); }
std::string Listing(const LayoutContext& c, int page) {
  // Dropping the first five characters, the scheme and colon of an http base, leaves a
  // scheme-relative host.
  const std::string host = c.base.substr(5);  // "//127.0.0.1:port"
  // Every portal link, in the headline, feed, ranking and channels, goes through this, so all
  // share one address shape.
  const auto link = [&](int n) { return "<a href=\"" + host + Article(n) + "\">" + ContentTitle(n) + "</a>"; };
  std::string html = Head(PageCharset::Utf8Header, "新闻中心_门户网") +
                     "<body>\r\n<div class=\"nav\"><a href=\"/\">首页</a><a href=\"/shanklist/1/\">资讯</a></div>\r\n"
                     "<div class=\"headline\"><h2>" +
                     link(201) + "</h2><p>" + link(202) + " " + link(203) +
                     "</p></div>\r\n<div class=\"news-stream\">\r\n";
  html += Items(c, page,
                [&](int n) { return "<div class=\"news-item\"><h3>" + link(n) + "</h3><p>三小时前</p></div>\r\n"; });
  html += "</div>\r\n<a class=\"more\" href=\"/shanklist/" + to_string(page + 1) +
          "/\">更多</a>\r\n<div class=\"rank\"><ol>";
  html += Sidebar([&](int n) { return "<li>" + link(n) + "</li>"; });
  html += "</ol></div>\r\n";
  for (int channel = 0; channel < 2; ++channel) {
    html += "<div class=\"channel\"><ul>";
    // Two channel lists, 300 to 304 and 310 to 314, the same on every page.
    for (int n = 300 + channel * 10; n < 305 + channel * 10; ++n) html += "<li>" + link(n) + "</li>";
    html += "</ul></div>\r\n";
  }
  return html + "</body>\r\n</html>\r\n";
}
std::string Page(const LayoutContext&, int n) {
  const std::string title = ContentTitle(n);
  const auto paragraphs = TrueBody(n);
  std::string body;
  for (std::size_t k = 0; k < paragraphs.size(); ++k) {
    const std::string p = "<p>" + paragraphs[k] + "</p>\r\n";
    // When n is divisible by 3, the second paragraph follows an image box inside an extra div;
    // other articles keep flat paragraphs.
    body += n % 3 == 0 && k == 1
                ? "<div class=\"img_box\"><img src=\"/i/" + to_string(n) + ".jpg\"></div>\r\n<div>" + p + "</div>\r\n"
                : p;
  }
  // The title tag adds a note after the title, while the h2 holds it bare; the h1 is the same logo
  // on every page. The info line and editor paragraph are in every article but not in TrueBody.
  return Head(PageCharset::Utf8Header, title + "（组图）_新闻中心_门户网") +
         "<body>\r\n<div class=\"top\"><h1 class=\"logo\"><a href=\"/\">新闻中心</a></h1></div>\r\n<div "
         "class=\"artical\">\r\n"
         "<h2 class=\"art-title\">" +
         title +
         "</h2>\r\n<div class=\"info\">2019年09月04日 来源：门户网</div>\r\n"
         "<div class=\"main_content\">\r\n<div class=\"text\">\r\n" +
         body +
         "<p>（责任编辑：张三）</p>\r\n</div>\r\n</div>\r\n<div class=\"share\">分享到：<a "
         "href=\"#\">微博</a></div>\r\n</div>\r\n"
         "</body>\r\n</html>\r\n";
}
}  // namespace portal

}  // namespace

// The expected body: exactly the paragraphs every layout's Page writes, in order.
std::vector<std::string> TrueBody(int number) { return ArticleContent(number).paragraphs; }

const std::vector<SiteLayout>& SiteLayouts() {
  // Built once on first call. Each entry gives a name, a description, the charset, and a listing
  // address with (*) for the page number. Then come the address, title, listing and page
  // functions; only novel uses a title function other than ContentTitle.
  static const std::vector<SiteLayout> layouts = {
      {"div-id", "div#id list, sidebar after it, ad+script in body; UTF-8", PageCharset::Utf8Header, "/list_(*).html",
       div_id::Article, ContentTitle, div_id::Listing, div_id::Page},
      {"ul-li", "ul/li in single quotes, pagination in list, h2 title; GBK", PageCharset::Gbk, "/news/list_(*).htm",
       ul_li::Article, ContentTitle, ul_li::Listing, ul_li::Page},
      {"table", "tables, relative show.asp?id=, pagination row; GBK", PageCharset::Gbk, "/list.asp?page=(*)",
       table::Article, ContentTitle, table::Listing, table::Page},
      {"article-section", "article/section, absolute links, figure; UTF-8 meta", PageCharset::Utf8MetaOnly,
       "/blog/page/(*)/", article_section::Article, ContentTitle, article_section::Listing, article_section::Page},
      {"div-class", "thumb+name links, pagination in list, div title; GBK", PageCharset::Gbk, "/list.php?p=(*)",
       div_class::Article, ContentTitle, div_class::Listing, div_class::Page},
      {"novel", "dl/dd chapters after a newest list, br body; GBK", PageCharset::Gbk, "/book/7/index_(*).html",
       novel::Article, novel::Title, novel::Listing, novel::Page},
      {"legacy", "capitals, unquoted HREF=, FONT title in a cell; GBK", PageCharset::Gbk, "/art/list(*).htm",
       legacy::Article, ContentTitle, legacy::Listing, legacy::Page},
      {"breadcrumb", "title in breadcrumb and h2, share bar in body; UTF-8", PageCharset::Utf8Header, "/info/(*)/",
       breadcrumb::Article, ContentTitle, breadcrumb::Listing, breadcrumb::Page},
      {"html5-blog", "absolute slug links, og:title, nested body blocks; UTF-8 meta", PageCharset::Utf8MetaOnly,
       "/page/(*)/", html5_blog::Article, ContentTitle, html5_blog::Listing, html5_blog::Page},
      {"forum", "threads differ only in tid=, pinned ones inside the list, br post; GBK", PageCharset::Gbk,
       "/forum.php?mod=forumdisplay&fid=2&page=(*)", forum::Article, ContentTitle, forum::Listing, forum::Page},
      {"tech-feed", "hex ids, white space around the body end differs; UTF-8", PageCharset::Utf8Header,
       "/feed?page=(*)", tech_feed::Article, ContentTitle, tech_feed::Listing, tech_feed::Page},
      {"portal", "crowded front page, letter-digit ids, constant h1 logo, editor line; UTF-8", PageCharset::Utf8Header,
       "/shanklist/(*)/", portal::Article, ContentTitle, portal::Listing, portal::Page},
  };
  return layouts;
}

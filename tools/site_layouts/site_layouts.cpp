#include "tools/site_layouts/site_layouts.h"

#include "tools/site_layouts/site_content.h"

namespace {

using std::to_string;

std::string ContentTitle(int number) { return ArticleContent(number).title; }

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
  for (int n = (page - 1) * context.perPage + 1; n <= page * context.perPage; ++n) items += item(n);
  return items;
}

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
  for (std::size_t k = 0; k < paragraphs.size(); ++k) text += open + paragraphs[k] + close + "\r\n" + between(k);
  return text;
}

std::string Nothing(std::size_t) { return {}; }

// 1. Nested divs with ids; the sidebar after the list; an ad and a script inside the body; share bar after it.
namespace div_id {
std::string Article(int n) { return "/a/" + to_string(n) + ".html"; }
std::string Listing(const LayoutContext& c, int page) {
  return Head(PageCharset::Utf8Header, "绿城新闻网 - 第" + to_string(page) + "页") +
         "<body>\r\n<div id=\"nav\"><a href=\"/\">首页</a> <a href=\"/c/1.html\">本地</a> <a "
         "href=\"/c/2.html\">社会</a></div>\r\n"
         "<div id=\"main\">\r\n<h3>最新消息</h3>\r\n<div id=\"list\">\r\n" +
         Items(c, page,
               [](int n) {
                 return "<div class=\"item\"><a href=\"" + Article(n) + "\">" + ContentTitle(n) +
                        "</a><span class=\"time\">三月一日</span></div>\r\n";
               }) +
         "</div>\r\n<div id=\"pager\"><a href=\"/list_1.html\">首页</a> <a href=\"/list_" + to_string(page + 1) +
         ".html\">下一页</a></div>\r\n</div>\r\n<div id=\"side\">\r\n<h3>热门</h3>\r\n<ul>\r\n" +
         Sidebar([](int n) { return "<li><a href=\"" + Article(n) + "\">" + ContentTitle(n) + "</a></li>\r\n"; }) +
         "</ul>\r\n</div>\r\n<div id=\"foot\"><a href=\"/about.html\">关于我们</a></div>\r\n</body>\r\n</html>\r\n";
}
std::string Page(const LayoutContext&, int n) {
  const std::string title = ContentTitle(n);
  return Head(PageCharset::Utf8Header, title + "_绿城新闻网") +
         "<body>\r\n<div id=\"nav\"><a href=\"/\">首页</a> <a href=\"/c/1.html\">本地</a></div>\r\n<div "
         "id=\"article\">\r\n<h1>" +
         title + "</h1>\r\n<div class=\"info\">来源：绿城新闻网　作者：本网记者</div>\r\n<div id=\"content\">\r\n" +
         Paragraphs(n, "<p>", "</p>",
                    [](std::size_t k) {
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
std::string Article(int n) { return "/news/" + to_string(n) + ".htm"; }
std::string Listing(const LayoutContext& c, int page) {
  std::string pages;
  for (int p = 1; p <= c.pages; ++p) pages += "<a href='/news/list_" + to_string(p) + ".htm'>" + to_string(p) + "</a> ";
  return Head(PageCharset::Gbk, "江南晚报 本地频道") +
         "<body>\r\n<div class=\"top\"><a href='/news/list_1.htm'>本地</a> <a "
         "href='/sports/list_1.htm'>体育</a></div>\r\n"
         "<div class=\"box\">\r\n<ul class='news-list'>\r\n" +
         Items(c, page,
               [](int n) {
                 return "<li><span>[本地]</span><a href='" + Article(n) + "' target='_blank'>" + ContentTitle(n) +
                        "</a></li>\r\n";
               }) +
         "<li class='pages'>" + pages +
         "</li>\r\n</ul>\r\n</div>\r\n<div class=\"hot\">\r\n<ul class='news-list'>\r\n" +
         Sidebar([](int n) { return "<li><a href='" + Article(n) + "'>" + ContentTitle(n) + "</a></li>\r\n"; }) +
         "</ul>\r\n</div>\r\n</body>\r\n</html>\r\n";
}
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
std::string Article(int n) { return "/show.asp?id=" + to_string(n); }
std::string Listing(const LayoutContext& c, int page) {
  return Head(PageCharset::Gbk, "江城在线") + "<body>\r\n<table width=\"100%\" class=\"list\">\r\n" +
         Items(c, page,
               [](int n) {
                 return "<tr><td class=\"t\"><a href=\"show.asp?id=" + to_string(n) + "\">" + ContentTitle(n) +
                        "</a></td><td class=\"d\">三月</td></tr>\r\n";
               }) +
         "<tr><td colspan=\"2\">共" + to_string(c.pages) + "页 <a href=\"list.asp?page=" + to_string(page + 1) +
         "\">下一页</a></td></tr>\r\n</table>\r\n<table class=\"side\">\r\n" + Sidebar([](int n) {
           return "<tr><td><a href=\"show.asp?id=" + to_string(n) + "\">" + ContentTitle(n) + "</a></td></tr>\r\n";
         }) +
         "</table>\r\n</body>\r\n</html>\r\n";
}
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
std::string Article(int n) { return "/post/" + to_string(n) + "/"; }
std::string Listing(const LayoutContext& c, int page) {
  return Head(PageCharset::Utf8MetaOnly, "慢生活博客") + "<body>\r\n<main>\r\n<section class=\"feed\">\r\n" +
         Items(c, page,
               [&](int n) {
                 return "<article class=\"post\"><h2 class=\"entry-title\"><a href=\"" + c.base + Article(n) + "\">" +
                        ContentTitle(n) + "</a></h2><p class=\"excerpt\">" + TrueBody(n).front().substr(0, 30) +
                        "</p></article>\r\n";
               }) +
         "</section>\r\n<nav class=\"pagination\"><a href=\"/blog/page/" + to_string(page + 1) +
         "/\">下一页</a></nav>\r\n</main>\r\n<aside>\r\n<section class=\"widget\">\r\n<h3>推荐阅读</h3>\r\n<ul>\r\n" +
         Sidebar([&](int n) {
           return "<li><a href=\"" + c.base + Article(n) + "\">" + ContentTitle(n) + "</a></li>\r\n";
         }) +
         "</ul>\r\n</section>\r\n</aside>\r\n</body>\r\n</html>\r\n";
}
std::string Page(const LayoutContext&, int n) {
  const std::string title = ContentTitle(n);
  return Head(PageCharset::Utf8MetaOnly, title + " — 慢生活博客") +
         "<body>\r\n<article class=\"post\">\r\n<header><h1 class=\"entry-title\">" + title +
         "</h1><div class=\"meta\">发布于三月一日</div></header>\r\n<section class=\"entry-content\">\r\n" +
         Paragraphs(
             n, "<p>", "</p>",
             [](std::size_t k) {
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
std::string Article(int n) { return "/view.php?aid=" + to_string(n); }
std::string Listing(const LayoutContext& c, int page) {
  return Head(PageCharset::Gbk, "湖畔资讯") + "<body>\r\n<div class=\"content-list\">\r\n" +
         Items(c, page,
               [](int n) {
                 return "<div class=\"entry\"><a href=\"" + Article(n) + "\" class=\"thumb\"><img src=\"/img/" +
                        to_string(n) + ".jpg\"></a><a href=\"" + Article(n) + "\" class=\"name\">" + ContentTitle(n) +
                        "</a></div>\r\n";
               }) +
         "<div class=\"pagelist\"><a href=\"/list.php?p=" + to_string(page > 1 ? page - 1 : 1) +
         "\">上一页</a><a href=\"/list.php?p=" + to_string(page + 1) +
         "\">下一页</a></div>\r\n</div>\r\n"
         "<div class=\"sidebar\">\r\n" +
         Sidebar([](int n) {
           return "<div class=\"entry\"><a href=\"" + Article(n) + "\" class=\"name\">" + ContentTitle(n) +
                  "</a></div>\r\n";
         }) +
         "</div>\r\n</body>\r\n</html>\r\n";
}
std::string Page(const LayoutContext&, int n) {
  const std::string title = ContentTitle(n);
  return Head(PageCharset::Gbk, title + "_湖畔资讯") + "<body>\r\n<div class=\"art\">\r\n<div class=\"art-title\">" +
         title + "</div>\r\n<div class=\"art-info\">时间：三月" + to_string(n % 28 + 1) +
         "日　来源：本站</div>\r\n<div class=\"art-content\">\r\n" +
         Paragraphs(n, "<p>", "</p>",
                    [](std::size_t k) {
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
std::string Article(int n) { return "/book/7/" + to_string(n) + ".html"; }
std::string Title(int n) { return "第" + to_string(n) + "章 " + ContentTitle(n); }
std::string Listing(const LayoutContext& c, int page) {
  return Head(PageCharset::Gbk, "江湖夜雨最新章节_笔趣小说") +
         "<body>\r\n<div class=\"newest\">\r\n<dl>\r\n<dt>《江湖夜雨》最新章节</dt>\r\n" +
         Sidebar([](int n) { return "<dd><a href=\"" + Article(n) + "\">" + Title(n) + "</a></dd>\r\n"; }) +
         "</dl>\r\n</div>\r\n<div class=\"listmain\">\r\n<dl>\r\n<dt>《江湖夜雨》正文</dt>\r\n" +
         Items(c, page, [](int n) { return "<dd><a href=\"" + Article(n) + "\">" + Title(n) + "</a></dd>\r\n"; }) +
         "</dl>\r\n</div>\r\n<div class=\"page\"><a href=\"/book/7/index_" + to_string(page + 1) +
         ".html\">下一页</a></div>\r\n</body>\r\n</html>\r\n";
}
std::string Page(const LayoutContext&, int n) {
  std::string lines;
  for (const std::string& paragraph : TrueBody(n)) lines += "　　" + paragraph + "<br /><br />\r\n";
  return Head(PageCharset::Gbk, Title(n) + "_江湖夜雨_笔趣小说") + "<body>\r\n<div class=\"bookname\"><h1>" + Title(n) +
         "</h1></div>\r\n<div id=\"chaptercontent\">\r\n" + lines + "</div>\r\n<div class=\"bottem\"><a href=\"" +
         Article(n - 1) + "\">上一章</a> <a href=\"" + Article(n + 1) + "\">下一章</a></div>\r\n</body>\r\n</html>\r\n";
}
}  // namespace novel

// 7. Old capitalised markup with unquoted attributes; the title in FONT/B inside a cell.
namespace legacy {
std::string Article(int n) { return "/art/" + to_string(n) + ".htm"; }
std::string Listing(const LayoutContext& c, int page) {
  return Head(PageCharset::Gbk, "老城文史网") + "<BODY>\r\n<TABLE WIDTH=760><TR><TD CLASS=left>\r\n<TABLE>\r\n" +
         Items(c, page,
               [](int n) { return "<TR><TD><A HREF=" + Article(n) + ">" + ContentTitle(n) + "</A></TD></TR>\r\n"; }) +
         "</TABLE>\r\n</TD><TD CLASS=right><B>推荐</B><BR>\r\n" +
         Sidebar([](int n) { return "<A HREF=" + Article(n) + ">" + ContentTitle(n) + "</A><BR>\r\n"; }) +
         "</TD></TR></TABLE>\r\n<CENTER><A HREF=/art/list" + to_string(page + 1) +
         ".htm>下一页</A></CENTER>\r\n</BODY>\r\n</HTML>\r\n";
}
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
std::string Article(int n) { return "/info/detail_" + to_string(n) + ".html"; }
std::string Listing(const LayoutContext& c, int page) {
  std::string pages;
  for (int p = 1; p <= c.pages; ++p) pages += "<a href=\"/info/" + to_string(p) + "/\">" + to_string(p) + "</a>";
  return Head(PageCharset::Utf8Header, "资讯-城市生活网") +
         "<body>\r\n<div class=\"crumb\"><a href=\"/\">首页</a> &gt; 资讯</div>\r\n<div "
         "class=\"list-box\">\r\n<ul>\r\n" +
         Items(c, page,
               [](int n) {
                 return "<li><a href=\"" + Article(n) + "\" title=\"" + ContentTitle(n) + "\">" + ContentTitle(n) +
                        "</a><em>三月一日</em></li>\r\n";
               }) +
         "</ul>\r\n<div class=\"page\">" + pages +
         "</div>\r\n</div>\r\n<div class=\"right-box\">\r\n<h4>排行</h4>\r\n<ul>\r\n" +
         Sidebar([](int n) { return "<li><a href=\"" + Article(n) + "\">" + ContentTitle(n) + "</a></li>\r\n"; }) +
         "</ul>\r\n</div>\r\n</body>\r\n</html>\r\n";
}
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

}  // namespace

std::vector<std::string> TrueBody(int number) { return ArticleContent(number).paragraphs; }

const std::vector<SiteLayout>& SiteLayouts() {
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
  };
  return layouts;
}

// Test site layouts: the same articles (site_content.h) in the markup shapes
// real news and novel sites use, for measuring how well rules suggested from
// the live pages collect them.
//
// Every layout has listing pages 1..pages, each listing `perPage` articles
// ((page-1)*perPage+1 ..), with pagination links, category and footer links,
// and a sidebar of "hot" articles (numbers from kSidebarFirst) whose
// addresses have the same shape as the articles' and are the same on every
// listing page. Pages are composed in UTF-8 here; each layout says how it is
// served.
#pragma once

#include <string>
#include <vector>

enum class PageCharset {
  Gbk,           // GBK bytes, "charset=gbk" in the header and a GBK <meta>
  Utf8Header,    // UTF-8, "charset=utf-8" in the header
  Utf8MetaOnly,  // UTF-8, plain "text/html" header, only a <meta charset="utf-8">
};

inline constexpr int kSidebarFirst = 101;  // sidebar articles: kSidebarFirst .. +3

// What a page is rendered from: the site's own address ("http://127.0.0.1:8808").
struct LayoutContext {
  std::string base;
  int pages = 3;
  int perPage = 8;
};

struct SiteLayout {
  const char* name;
  const char* shape;  // a few words on the markup, for the benchmark table
  PageCharset charset;
  const char* listingPath;                 // with "(*)" for the page number
  std::string (*articlePath)(int number);  // the request target of an article
  std::string (*shownTitle)(int number);   // the title the article page shows
  std::string (*listingPage)(const LayoutContext& context, int page);
  std::string (*articlePage)(const LayoutContext& context, int number);
};

const std::vector<SiteLayout>& SiteLayouts();

// The paragraphs of article `number`'s body: the true body.
std::vector<std::string> TrueBody(int number);

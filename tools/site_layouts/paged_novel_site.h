// A novel site on 127.0.0.1 whose chapters are listed in order over two
// listing pages and whose chapters are split over pages joined by a "下一页"
// link, with the faults such sites have: a title and a body holding "<", "&"
// and quotes, a page missing in the middle of a chapter, a next-page link that
// loops back, and one that leads off the book. Served as GBK.
#pragma once

#include <string>
#include <vector>

#include "tools/site_layouts/site_server.h"

// What each chapter is, as the site shows it (UTF-8).
struct NovelChapter {
  std::string title;
  int pages = 1;           // pages the chapter links in turn
  int missingPage = 0;     // a page that answers 404 (0: none)
  bool loopsBack = false;  // its last page links to its first page again
  bool linksOff = false;   // its last page links to a page outside the book
};

// Chapters 1..6, three per listing page; listing page 2 ends with a link to
// kNovelMissingChapterPath, which answers 404.
const std::vector<NovelChapter>& NovelChapters();
inline constexpr int kNovelChaptersPerListingPage = 3;
inline constexpr const char* kNovelMissingChapterPath = "/book/99.html";

// The paragraphs of page `page` (1-based) of chapter `chapter` (1-based), UTF-8
// as the reader sees them.
std::vector<std::string> NovelPageParagraphs(int chapter, int page);

// The chapter's true joined body as the run should save it: the pages it can
// reach, in order.
std::vector<std::string> NovelChapterParagraphs(int chapter);

class PagedNovelSite {
 public:
  PagedNovelSite();
  ~PagedNovelSite();
  PagedNovelSite(const PagedNovelSite&) = delete;
  PagedNovelSite& operator=(const PagedNovelSite&) = delete;

  bool Start();
  // "http://127.0.0.1:<port>/book/list_(*).html"
  std::string ListingTemplate() const;
  // Rules (UTF-8 JSON) that collect the whole book into `outputFolder`
  // (a name below the desktop), with bodyNextPage "下一页".
  std::string RulesJson(const std::string& outputFolder) const;

 private:
  SiteServer server_;
};

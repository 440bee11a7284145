// A real site's saved article pages (real_pages.h) served on 127.0.0.1 behind
// listing pages made up here, at addresses of the real site's shape.
//
// Listing page 1 links the saved articles first, then made-up ones; page 2
// links made-up ones only. A made-up article serves one of the saved pages
// under a headline of its own, as many sites serve one template with another
// story. The listing pages are crowded front pages of one of four kinds (a
// Chinese portal, an English news front page, a grid of cards, a blog): headline blocks,
// rankings and channel lists link further articles of the same address shape
// around the feed, the same on both pages; navigation, pagination, bylines
// and footer links besides.
#pragma once

#include <map>
#include <string>

#include "tools/site_layouts/real_pages.h"
#include "tools/site_layouts/site_server.h"
#include "tools/site_layouts/suggestion_score.h"

class RealSiteServer {
 public:
  explicit RealSiteServer(const RealSite& site);
  ~RealSiteServer();  // stops the server
  RealSiteServer(const RealSiteServer&) = delete;
  RealSiteServer& operator=(const RealSiteServer&) = delete;

  // Starts serving at a free port; false when it cannot.
  bool Start();

  // The listing template and the feed's true articles, for ScoreSuggestion.
  SiteUnderTest UnderTest() const;

 private:
  std::string Listing(int page) const;
  std::string ArticlePage(int number) const;

  const RealSite& site_;
  std::map<std::string, int> articleNumbers_;  // address path -> article number
  SiteServer server_;
};

// A real site's saved article pages (real_pages.h) served on 127.0.0.1 behind
// listing pages made up here, at addresses of the real site's shape.
//
// Listing page 1 links the saved articles; page 2 links as many made-up ones
// of the same shape (they answer 404: only their links are measured). Both
// pages are a crowded portal front page: a headline block, a ranking and
// channel lists link further articles of the same shape, the same on both
// pages, around the feed; navigation, pagination and footer links besides.
#pragma once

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
  std::string WrittenLink(int number) const;

  const RealSite& site_;
  SiteServer server_;
};

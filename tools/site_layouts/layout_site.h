// One test layout (site_layouts.h) served on 127.0.0.1.
//
// Listing pages 1..pages answer at the layout's listing path, articles
// 1..pages*perPage and the sidebar's at their paths; anything else is a 404.
#pragma once

#include <string>
#include <vector>

#include "tools/site_layouts/site_layouts.h"
#include "tools/site_layouts/site_server.h"

class LayoutSite {
 public:
  explicit LayoutSite(const SiteLayout& layout, int pages = 3, int perPage = 8);
  ~LayoutSite();  // stops the server
  LayoutSite(const LayoutSite&) = delete;
  LayoutSite& operator=(const LayoutSite&) = delete;

  // Starts serving at a free port; false when it cannot.
  bool Start();
  void Stop();

  // "http://127.0.0.1:<port>" + the listing path, "(*)" in it.
  std::string ListingTemplate() const;
  // The address step 3 should give for article `number` on this site.
  std::string ArticleAddress(int number) const;
  // The numbers of the articles listed on listing page `page`.
  std::vector<int> ArticlesOfPage(int page) const;
  int Pages() const { return context_.pages; }

 private:
  const SiteLayout& layout_;
  LayoutContext context_;
  SiteServer server_;
};

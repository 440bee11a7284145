/*
 * Serves one SiteLayout over a SiteServer. A single catch-all route compares the request target
 * with every address the layout can produce and sends the page that the layout's own functions
 * build for the match. context_ holds the base address, the page count and the number of articles
 * per page. Start fills in its base once the server has a port, and every page the layout builds
 * reads the base from there.
 */
#include "tools/site_layouts/layout_site.h"

#include <httplib.h>

#include "text/gbk_codec.h"
#include "text/text_primitives.h"

namespace {

// Only the Gbk charset converts the text. The other two charsets keep UTF-8 and differ only in
// whether the header names utf-8.
void Send(httplib::Response& response, const std::string& utf8Page, PageCharset charset) {
  std::string body = charset == PageCharset::Gbk ? Utf8ToGbk(utf8Page) : utf8Page;
  const char* type = charset == PageCharset::Gbk          ? "text/html; charset=gbk"
                     : charset == PageCharset::Utf8Header ? "text/html; charset=utf-8"
                                                          : "text/html";
  // The shared copy keeps the body alive until the provider has written it.
  auto shared = std::make_shared<const std::string>(std::move(body));
  // Served by a provider of known length, so the server sends it uncompressed.
  response.set_content_provider(shared->size(), type,
                                [shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                  return sink.write(shared->data() + offset, length);
                                });
}

}  // namespace

LayoutSite::LayoutSite(const SiteLayout& layout, int pages, int perPage)
    : layout_(layout), context_{"", pages, perPage} {
  server_.Routes().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string& target = request.target;
    // Each request is matched by rebuilding every listing address. For example, a listing path
    // such as "/list_(*).html" with 3 pages matches /list_1.html through /list_3.html.
    for (int page = 1; page <= context_.pages; ++page) {
      if (target == BuildPageAddress(layout_.listingPath, DecimalText(page))) {
        return Send(response, layout_.listingPage(context_, page), layout_.charset);
      }
    }
    auto article = [&](int n) {
      if (target != layout_.articlePath(n)) return false;
      Send(response, layout_.articlePage(context_, n), layout_.charset);
      return true;
    };
    // Searches every article in turn, then the four sidebar numbers that start at kSidebarFirst.
    // The first exact match wins.
    for (int n = 1; n <= context_.pages * context_.perPage; ++n) {
      if (article(n)) return;
    }
    for (int n = kSidebarFirst; n < kSidebarFirst + 4; ++n) {
      if (article(n)) return;
    }
    // Any other target gets a small 404 body sent through set_content.
    response.status = 404;
    response.set_content("<html><body>404</body></html>", "text/html");
  });
}

LayoutSite::~LayoutSite() { Stop(); }

bool LayoutSite::Start() {
  if (!server_.Start()) return false;
  // The base is read only after a successful Start, so it carries the bound port.
  context_.base = server_.Base();
  return true;
}

void LayoutSite::Stop() { server_.Stop(); }

std::string LayoutSite::ListingTemplate() const { return context_.base + layout_.listingPath; }

std::string LayoutSite::ArticleAddress(int number) const { return context_.base + layout_.articlePath(number); }

std::vector<int> LayoutSite::ArticlesOfPage(int page) const {
  std::vector<int> numbers;
  // Example: page 2 with 8 articles per page gives 9 through 16.
  for (int n = (page - 1) * context_.perPage + 1; n <= page * context_.perPage; ++n) numbers.push_back(n);
  return numbers;
}

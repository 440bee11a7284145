/*
 * Serves the sample news site through cpp-httplib. The constructor registers one handler per
 * route, Start binds and runs the accept loop on a thread of its own, and Stop ends that loop.
 * Each handler first calls Record, which logs the target under lock_ and may hold the request.
 * Held, stalling and trickling requests all wait on stopping_, so setting a flag and notifying
 * wakes every one of them. Pages are composed as UTF-8 with CR LF line ends and converted to GBK
 * unless they are served as UTF-8. Each nonempty body goes out through a content provider.
 */
#include "tools/sample_site/sample_site.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <utility>

#include "text/gbk_codec.h"
#include "tools/sample_site/exclusive_port.h"

namespace {

constexpr const char* kGbkHtml = "text/html; charset=gbk";
constexpr const char* kUtf8Html = "text/html; charset=utf-8";
// Carries no charset, so article 3 declares its encoding only in its <meta>.
constexpr const char* kPlainHtml = "text/html";
// The slow and trickle articles carry this type, with no charset in the header.
constexpr const char* kOctetStream = "application/octet-stream";

// Page texts are composed in UTF-8 (this file's encoding) and converted where a
// page is served as GBK.
std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  // Every line, including the last one, ends with CR LF.
  for (std::string_view line : lines) {
    text.append(line);
    text.append("\r\n");
  }
  return text;
}

// The number in `text` when all of it is a decimal number; -1 otherwise.
long long ParseNumber(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts a leading minus but not a plus. So "-5" gives -5, which callers treat as
  // out of range, while "", "+3", "3a" and values too large for long long all give -1.
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

std::string ArticleTitle(long long n) {
  // Articles 4 and 5 share one title, so a client meets a duplicate. Article 1's title holds '/'
  // and '?'.
  switch (n) {
    case 1:
      return "问答：A/B?";
    case 2:
      return "第2篇新闻（UTF-8）";
    case 3:
      return "第3篇新闻（meta）";
    case 4:
    case 5:
      return "重复的标题";
    default:
      return "第" + std::to_string(n) + "篇新闻";
  }
}

// How an article page declares its character set in its <meta>.
enum class MetaCharset { Gbk, Utf8, Utf8Short };

// An article page in UTF-8, to be served as it is or converted to GBK.
// `label` names the article in its first body line: "这是" + label + "的正文。"
std::string ArticlePage(std::string_view title, std::string_view label, MetaCharset charset) {
  // Utf8Short gives only <meta charset="utf-8">. The other two choices give the http-equiv form
  // naming gbk or utf-8.
  const std::string meta = charset == MetaCharset::Utf8Short
                               ? "<meta charset=\"utf-8\">"
                               : std::string("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=") +
                                     (charset == MetaCharset::Gbk ? "gbk" : "utf-8") + "\">";
  return CrLfLines({
      "<html><head>" + meta + "<title>" + std::string(title) + " - 样例新闻网</title></head>",
      "<body>",
      "<div id=\"nav\"><a href=\"/\">首页</a></div>",
      "<div id=\"main_title\">" + std::string(title) + "</div>",
      "<div id=\"main_content\">",
      "<p>这是" + std::string(label) + "的正文。</p>",
      "",
      "<p>&nbsp;&nbsp;热线电话：13812345678</p>",
      "<script>var shown = true;</script>",
      "   ",
      "<p>来源：微软 www.sample-news.cn</p>",
      "</div>",
      "<div class=\"footer\">版权所有</div>",
      "</body></html>",
  });
}

// Sends `body` as it is, whatever the client accepts. Given the body itself,
// the server library compresses every text page for a client that accepts
// compression, at its slowest setting: about 1 ms an article and 5 ms a
// listing page, which would drown the client's own time in a collection run.
// A body handed over by a provider of known length goes out uncompressed.
void SetContent(httplib::Response& response, std::string body, const char* contentType) {
  if (body.empty()) {
    response.set_content(std::string(), contentType);  // an empty body is never compressed
    return;
  }
  // The body moves into a shared_ptr that the lambda holds, so it lives until the provider has
  // sent it. Each call writes the slice that begins at `offset`.
  auto shared = std::make_shared<const std::string>(std::move(body));
  response.set_content_provider(shared->size(), contentType,
                                [shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                  return sink.write(shared->data() + offset, length);
                                });
}

std::string NotFoundPage() {
  return CrLfLines({"<html><head><title>404</title></head>", "<body><h1>404 Not Found</h1></body></html>"});
}

}  // namespace

SampleSite::SampleSite(SampleSiteOptions options)
    : options_(std::move(options)), server_(std::make_unique<httplib::Server>()) {
  // Takes the place of the library's default socket options, so each listening socket gets only
  // what HoldPortAlone sets.
  server_->set_socket_options([](socket_t socket) { HoldPortAlone(static_cast<std::intptr_t>(socket)); });
  server_->Get("/news/", [this](const httplib::Request& request, httplib::Response& response) {
    Record(request.target);
    // A missing page parameter reads as "" and parses to -1, so it is not listed. The page is
    // still served, with no items, the title "第-1页" and a next link to page=0.
    const long long page = ParseNumber(request.get_param_value("page"));
    const bool listed = page >= 1 && page <= options_.pages;
    std::string items;
    if (listed) {
      // Example: page 3 with 5 articles per page lists articles 11 through 15.
      const long long first = (page - 1) * options_.articlesPerPage + 1;
      for (long long n = first; n < first + options_.articlesPerPage; ++n) {
        const std::string path = "/news/" + std::to_string(n) + ".html";
        // Articles 2, 5, 8 and so on get an absolute address on this host. All other articles get
        // a root-relative one.
        const std::string href = n % 3 == 2 ? BaseUrl() + path : path;
        items += "<li><a href=\"" + href + "\">" + ArticleTitle(n) + "</a></li>\r\n";
      }
      // The extra links follow the numbered articles on page 1 only, in this order: missing, slow,
      // trickle, then the extras.
      if (page == 1) {
        items += "<li><a href=\"/news/missing.html\">已删除的新闻</a></li>\r\n";
        if (options_.stall.count() > 0) items += "<li><a href=\"/news/slow.html\">很慢的新闻</a></li>\r\n";
        if (options_.trickle.count() > 0) items += "<li><a href=\"/news/trickle.html\">没完的新闻</a></li>\r\n";
        for (std::size_t k = 1; k <= options_.extraTitles.size(); ++k) {
          // K counts from 1 to match the extra route, which maps K to extraTitles[K-1].
          items += "<li><a href=\"/news/extra-" + std::to_string(k) + ".html\">附加新闻</a></li>\r\n";
        }
      }
    }
    const std::string p = std::to_string(page);
    const std::string next = std::to_string(page + 1);
    const std::string html = CrLfLines({
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">"
        "<title>样例新闻网 - 第" +
            p + "页</title></head>",
        "<body>",
        "<div id=\"top\"><a href=\"/news/headline.html\">头条</a></div>",
        "<div id=\"wrapper\">",
        "<ul>",
        items + "</ul>",
        "<div class=\"pages\"><a href=\"/news/?page=1\">首页</a> <a href=\"/news/?page=" + next + "\">下一页</a></div>",
        "<p><a href=\"/about.html\">关于我们</a> <a href=\"" + BaseUrl() + "/contact.html\">联系我们</a></p>",
        "</div>",
        "<div class=\"rightbox\"><a href=\"/news/hot.html\">热门新闻</a></div>",
        "</body></html>",
    });
    // Composed in UTF-8 and converted to GBK, matching the gbk charset in both the header and the
    // <meta>.
    SetContent(response, Utf8ToGbk(html), kGbkHtml);
  });

  // The regex admits only digits. A number too long for long long parses to -1 and answers 404,
  // like any other out-of-range N.
  server_->Get(R"(/news/(\d+)\.html)", [this](const httplib::Request& request, httplib::Response& response) {
    Record(request.target);
    const std::string number = request.matches[1];
    const long long n = ParseNumber(number);
    // pages is widened to long long before the multiplication, so the product does not overflow
    // int.
    if (n < 1 || n > static_cast<long long>(options_.pages) * options_.articlesPerPage) {
      response.status = 404;
      SetContent(response, NotFoundPage(), kPlainHtml);
      return;
    }
    const std::string title = ArticleTitle(n);
    // The label keeps the digits as typed. For example, "/news/007.html" reads "第007篇新闻" in its
    // body, while its title, built from n = 7, is "第7篇新闻".
    const std::string label = "第" + number + "篇新闻";
    // Articles 2 and 3 stay UTF-8. Article 2 names utf-8 in its header, and article 3 names it
    // only in its <meta>. Every other article is converted to GBK.
    switch (n) {
      case 2:
        SetContent(response, ArticlePage(title, label, MetaCharset::Utf8), kUtf8Html);
        break;
      case 3:
        SetContent(response, ArticlePage(title, label, MetaCharset::Utf8Short), kPlainHtml);
        break;
      default:
        SetContent(response, Utf8ToGbk(ArticlePage(title, label, MetaCharset::Gbk)), kGbkHtml);
        break;
    }
  });

  server_->Get(R"(/news/extra-(\d+)\.html)", [this](const httplib::Request& request, httplib::Response& response) {
    Record(request.target);
    const std::string number = request.matches[1];
    const long long k = ParseNumber(number);
    // A K beyond the number of extra titles answers 404, and so does any K when no extra titles
    // are set.
    if (k < 1 || k > static_cast<long long>(options_.extraTitles.size())) {
      response.status = 404;
      SetContent(response, NotFoundPage(), kPlainHtml);
      return;
    }
    const std::string& title = options_.extraTitles[static_cast<std::size_t>(k - 1)];
    SetContent(response, Utf8ToGbk(ArticlePage(title, "附加新闻" + number, MetaCharset::Gbk)), kGbkHtml);
  });

  server_->Get("/news/slow.html", [this](const httplib::Request& request, httplib::Response& response) {
    Record(request.target);
    // With no stall time the page does not exist, so it answers 404. If Stop cuts the wait short,
    // it answers 503 instead of the article.
    if (options_.stall.count() <= 0 || !StallUnlessStopping()) {
      response.status = options_.stall.count() <= 0 ? 404 : 503;
      SetContent(response, NotFoundPage(), kPlainHtml);
      return;
    }
    SetContent(response, Utf8ToGbk(ArticlePage("很慢的新闻", "很慢的新闻", MetaCharset::Gbk)), kOctetStream);
  });

  server_->Get("/news/trickle.html", [this](const httplib::Request& request, httplib::Response& response) {
    Record(request.target);
    if (options_.trickle.count() <= 0) {
      response.status = 404;
      SetContent(response, NotFoundPage(), kPlainHtml);
      return;
    }
    // A whole article first, so that any part of the body would make a file.
    const std::string article = Utf8ToGbk(ArticlePage("没完的新闻", "没完的新闻", MetaCharset::Gbk));
    // The chunked provider is called again for each offset. The first call sends the whole
    // article, and each later call waits one interval and sends a single space. Returning false
    // ends the response, which happens once stopping is signalled or a write fails.
    response.set_chunked_content_provider(kOctetStream, [this, article](std::size_t offset, httplib::DataSink& sink) {
      if (offset == 0) return sink.write(article.data(), article.size());
      return TrickleUnlessStopping() && sink.write(" ", 1);
    });
  });

  // Registered last, because GET routes are tried in registration order. This catch-all therefore
  // answers only targets that the routes above do not match.
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    Record(request.target);
    response.status = 404;
    SetContent(response, NotFoundPage(), kPlainHtml);
  });
}

// Stop joins the server thread before server_ and the `this` captured by the handlers go away.
SampleSite::~SampleSite() { Stop(); }

bool SampleSite::Start(int port) {
  // A joinable thread means an earlier Start succeeded, so a second call fails without binding
  // again.
  if (serverThread_.joinable()) return false;
  if (port == 0) {
    // bind_to_any_port returns the chosen port, or a value below 1 when it fails.
    port = server_->bind_to_any_port("127.0.0.1");
    if (port <= 0) return false;
  } else if (!server_->bind_to_port("127.0.0.1", port)) {
    return false;
  }
  // port_ is set before the server thread starts, so handlers that build BaseUrl see the real
  // port.
  port_ = port;
  serverThread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop() issued before the accept loop runs would be lost.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void SampleSite::Stop() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Set under lock_ before the notify, so a waiter testing its predicate cannot miss it. The
    // flag stays set, so later held or stalling requests also return at once.
    stopRequested_ = true;
  }
  stopping_.notify_all();
  if (serverThread_.joinable()) {
    // stop() ends the accept loop, and join waits for listen_after_bind to return. A second Stop
    // finds the thread already joined and only sets the flag again.
    server_->stop();
    serverThread_.join();
  }
}

std::string SampleSite::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string SampleSite::ListingTemplate() const { return BaseUrl() + "/news/?page=(*)"; }

std::vector<std::string> SampleSite::RequestLog() const {
  std::lock_guard<std::mutex> guard(lock_);
  // Returns a copy taken under the lock, so it can be read while requests are still arriving.
  return requestLog_;
}

void SampleSite::Release() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    released_ = true;
  }
  stopping_.notify_all();  // the one condition that held and stalling requests wait on
}

void SampleSite::Record(const std::string& target) {
  std::unique_lock<std::mutex> guard(lock_);
  requestLog_.push_back(target);
  // The target is logged before any wait, so RequestLog shows a held request while it is still
  // held. The wait releases lock_, so other requests go on.
  if (std::find(options_.heldTargets.begin(), options_.heldTargets.end(), target) != options_.heldTargets.end()) {
    stopping_.wait(guard, [this] { return released_ || stopRequested_; });
  }
}

bool SampleSite::TrickleUnlessStopping() {
  std::unique_lock<std::mutex> guard(lock_);
  // wait_for with a predicate returns true only when stopRequested_ became true. When a whole
  // interval passes, it returns false, and this function returns true so trickling continues.
  return !stopping_.wait_for(guard, options_.trickle, [this] { return stopRequested_; });
}

bool SampleSite::StallUnlessStopping() {
  std::unique_lock<std::mutex> guard(lock_);
  // Follows the same rule over the stall time: true once the whole stall has passed, and false
  // when Stop cut it short. Release does not end a stall.
  return !stopping_.wait_for(guard, options_.stall, [this] { return stopRequested_; });
}

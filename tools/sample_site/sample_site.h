// A small news site on 127.0.0.1 whose markup fits the window's default
// settings: once its listing address is typed into the template box, every
// step test and a whole collection run work without further changes.
//
// Content (deterministic; pages are GBK and served with "charset=gbk" unless
// noted; N is an article number, P a page number):
//
//   /news/?page=P    listing page. For 1 <= P <= pages it lists the articles
//                    (P-1)*perPage+1 .. P*perPage in order, inside
//                    <div id="wrapper"> ... <div class="rightbox">, as
//                    "/news/N.html", or as the absolute
//                    "http://127.0.0.1:<port>/news/N.html" when N % 3 == 2.
//                    Page 1 also lists "/news/missing.html" (answers 404)
//                    after its articles and, when the stalling article is on,
//                    "/news/slow.html" after that, then "/news/extra-K.html"
//                    for each extra title (K from 1). Inside the region there are
//                    also pagination links ("/news/?page=..."), "/about.html"
//                    and an absolute "/contact.html" on the same host, which
//                    the default include/exclude words reject; outside the
//                    region "/news/headline.html" and "/news/hot.html", which
//                    must never be collected. Any other P lists no article.
//   /news/N.html     article N (1 <= N <= pages*perPage):
//                      <div id="main_title">TITLE</div>
//                      <div id="main_content">BODY</div>
//                    TITLE is "第N篇新闻" except:
//                      N=1  "问答：A/B?"          (cleaned to "问答：AB？")
//                      N=2  "第2篇新闻（UTF-8）"   UTF-8, "charset=utf-8" header
//                      N=3  "第3篇新闻（meta）"    UTF-8, "text/html" header and
//                                                 only <meta charset="utf-8">
//                      N=4, N=5  "重复的标题"       (the same title twice)
//                    BODY, with CR LF line ends:
//                      <p>这是LABEL的正文。</p>    LABEL: "第N篇新闻", "附加新闻K"
//                      (empty line)
//                      <p>&nbsp;&nbsp;热线电话：13812345678</p>
//                      <script>var shown = true;</script>
//                      (a line of three spaces)
//                      <p>来源：微软 www.sample-news.cn</p>
//                    With the default settings an article's file holds
//                      "这是LABEL的正文。\r\n热线电话：13812345678\r\n"
//                      "：[weiruan]www.sample-news.cn"
//   /news/extra-K.html  an article like the others, in GBK, titled by the
//                    K-th extra title.
//   /news/slow.html  (only with a stall time) waits that long, interruptibly,
//                    before it answers an ordinary article titled "很慢的新闻"
//                    as application/octet-stream (LABEL "很慢的新闻").
//   /news/trickle.html  (only with a trickle interval) sends an ordinary
//                    article titled "没完的新闻" as application/octet-stream,
//                    then one more blank at every interval: the body never
//                    ends until the site stops. Listed on page 1 after
//                    slow.html, before the extra articles.
//   anything else    404 with a short HTML page that holds no title marker.
//
// Every response goes out uncompressed, whatever the client accepts.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

struct SampleSiteOptions {
  int pages = 10;
  int articlesPerPage = 5;
  // How long /news/slow.html waits before it answers; zero leaves the stalling
  // article out of the site.
  std::chrono::milliseconds stall{0};
  // The pace of /news/trickle.html; zero leaves it out of the site.
  std::chrono::milliseconds trickle{0};
  // Titles (UTF-8, markup allowed) of further articles listed on page 1, for
  // tests of unusual titles.
  std::vector<std::string> extraTitles{};
  // Request targets ("/news/2.html", "/news/?page=2") that, once asked for, are
  // logged and then wait to answer until Release() or Stop(): a test holds a
  // client at a known point of its work.
  std::vector<std::string> heldTargets{};
};

class SampleSite {
 public:
  explicit SampleSite(SampleSiteOptions options = {});
  ~SampleSite();  // stops the server
  SampleSite(const SampleSite&) = delete;
  SampleSite& operator=(const SampleSite&) = delete;

  // Starts serving on 127.0.0.1 at `port`, or at a free port when it is 0.
  // False when the port cannot be bound or the site was started already.
  bool Start(int port = 0);
  // Stops serving; a stalling request is cut short. Safe to call twice.
  void Stop();

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>"
  std::string BaseUrl() const;
  // BaseUrl() + "/news/?page=(*)"
  std::string ListingTemplate() const;

  // Every request target ("/news/?page=3", "/news/7.html"), in the order the
  // requests arrived.
  std::vector<std::string> RequestLog() const;

  // Lets the held requests answer: those waiting now and any later ones.
  void Release();

 private:
  // Logs a request; a held one then waits until released.
  void Record(const std::string& target);
  // Waits up to the stall time; false when the site is stopping.
  bool StallUnlessStopping();
  // Waits one trickle interval; false when the site is stopping.
  bool TrickleUnlessStopping();

  SampleSiteOptions options_;
  std::unique_ptr<httplib::Server> server_;
  std::thread serverThread_;
  int port_ = 0;

  mutable std::mutex lock_;
  std::condition_variable stopping_;
  bool stopRequested_ = false;
  bool released_ = false;
  std::vector<std::string> requestLog_;
};

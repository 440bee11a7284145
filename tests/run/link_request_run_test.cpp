// Links as a browser requests them, on a UTF-8 and a GBK site: characters
// beyond ASCII before the query as UTF-8 and in the query as the listing
// page's charset, "&quot;" as a quote; the log and the store keep each link as
// the page wrote it.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "run/collection_run.h"
#include "run/memory_window.h"
#include "run/window_run_log.h"
#include "store/state_store.h"
#include "tests/support/gbk_literal.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"
#include "text/gbk_codec.h"

using enum ControlId;

namespace {

TEST(LinkRequestRun, LinksAreRequestedAsABrowserDoesForThePagesCharset) {
  // Each link as the listing page writes it, and the target a browser requests for it.
  struct Link {
    std::string written;  // UTF-8; the page holds it in its own charset
    std::string utf8Target;
    std::string gbkTarget;
  };
  const std::vector<Link> links = {
      {"/news/文章.html", "/news/%E6%96%87%E7%AB%A0.html", "/news/%E6%96%87%E7%AB%A0.html"},
      {"/news/q.html?w=中文", "/news/q.html?w=%E4%B8%AD%E6%96%87", "/news/q.html?w=%D6%D0%CE%C4"},
      {"/news/a.html?t=&quot;x&quot;&amp;n=1", "/news/a.html?t=%22x%22&n=1", "/news/a.html?t=%22x%22&n=1"},
      {"/news/&#x4E2D;.html?k=&#20013;", "/news/%E4%B8%AD.html?k=%E4%B8%AD", "/news/%E4%B8%AD.html?k=%D6%D0"},
  };
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8 site" : "GBK site");
    LoopbackServer server;
    std::map<std::string, std::string> titles;  // by the target the site serves
    for (std::size_t i = 0; i < links.size(); ++i) {
      titles[utf8 ? links[i].utf8Target : links[i].gbkTarget] = "article" + std::to_string(i);
    }
    std::mutex requestedMutex;
    std::set<std::string> requested;
    server.Routes().Get("/news/list", [&](const httplib::Request&, httplib::Response& response) {
      std::string page = "<div id=\"wrapper\">";
      for (const Link& link : links) page += "<a href=\"" + link.written + "\">x</a>";
      page += "<div class=\"rightbox\">";
      response.set_content(utf8 ? page : Gbk(page), utf8 ? "text/html; charset=utf-8" : "text/html; charset=gbk");
    });
    server.Routes().Get(".*", [&](const httplib::Request& request, httplib::Response& response) {
      const std::lock_guard lock(requestedMutex);
      requested.insert(request.target);
      const auto title = titles.find(request.target);
      if (title == titles.end()) {
        response.status = 404;
        return;
      }
      response.set_content("<div id=\"main_title\">" + title->second + "</div><div id=\"main_content\">Body</div>",
                           "text/html");
    });
    ASSERT_TRUE(server.Start());

    TemporaryFolder home;
    MemoryWindow window;
    window.Text(编辑框_翻页地址) = server.Url("/news/list?p=(*)");
    window.Text(编辑框_起始页号) = "1";
    window.Text(编辑框_目标页号) = "1";
    window.SetKeptSetting(Setting::delayMs, "0");
    CollectionRunOptions options;
    options.outputFolder = home.Path() / "out";
    std::atomic<bool> stop{false};
    StepResults results;
    WindowRunLog log(window);
    RunCollection(window, stop, results, log, options);

    std::set<std::string> expected;  // the listing page is served apart
    for (const auto& [target, title] : titles) expected.insert(target);
    EXPECT_EQ(requested, expected);
    EXPECT_EQ(NamesIn(options.outputFolder).size(), links.size());
    const std::string logText = GbkToUtf8(window.Text(编辑框_综合记录));
    const auto recorded = RecordedArticles(options.outputFolder);
    ASSERT_TRUE(recorded);
    std::set<std::string> recordedUrls;
    for (const RecordedArticle& article : *recorded) recordedUrls.insert(GbkToUtf8(article.url));
    for (const Link& link : links) {
      EXPECT_NE(logText.find("文章地址：" + server.Url(link.written) + " 【采集成功："), std::string::npos)
          << link.written << "\n"
          << logText;
      EXPECT_EQ(recordedUrls.count(server.Url(link.written)), 1u) << link.written;
    }
  }
}

}  // namespace

// Paragraphs and character references in the article files: a run over pages
// served as UTF-8 and as GBK, writing GBK and UTF-8 files, under the cleaning
// by paragraphs (the default) and the original one (bodyCleaning 原样); and
// the step ④ and ⑤ tests showing what the run writes.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "run/collection_run.h"
#include "run/memory_window.h"
#include "run/step_tests.h"
#include "run/window_run_log.h"
#include "tests/support/gbk_literal.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;
using enum ControlId;

namespace {

struct Article {
  const char* name;
  std::string titleHtml, bodyHtml;  // UTF-8; the page is served as UTF-8 or as GBK
  // What is saved: the title (the file's name without ".txt") and the body of
  // a GBK and of a UTF-8 file, by paragraphs and as the original cleaning
  // makes them. UTF-8 here.
  std::string title, gbkBody, utf8Body;
  std::string originalTitle, originalBody;
};

const std::vector<Article>& Articles() {
  static const std::vector<Article> articles = {
      {"a novel page on one line", "第一章", "第一段。<br /><br />第二段", "第一章", "第一段。\r\n第二段",
       "第一段。\r\n第二段", "第一章", "第一段。第二段"},
      {"paragraphs on one line", "第二章", "<p>这是第一段。</p><p>这是第二段。</p>", "第二章",
       "这是第一段。\r\n这是第二段。", "这是第一段。\r\n这是第二段。", "第二章", "这是第一段。这是第二段。"},
      {"references", "AT&amp;T 的 &lt;100&gt; 计划", "AT&amp;T &lt;100 &ldquo;走吧&rdquo; &#x4E2D;文",
       "AT&T的《100》计划", "AT&T <100 “走吧” 中文", "AT&T <100 “走吧” 中文", "ATT的100计划", "ATT 100 走吧 文"},
      {"no-break spaces", "空格&nbsp;标题", "&nbsp;&nbsp;a&nbsp;b", "空格标题", "  a b", "  a b", "空格标题", "ab"},
      {"a character GBK lacks, by reference", "笑&#x1F600;", "笑脸&#x1F600;&#128512;", "笑？", "笑脸??", "笑脸😀😀", "笑",
       "笑脸"},
      {"lists and tables", "列表", "<ul><li>一</li><li>二</li></ul><table><tr><td>甲</td><td>乙</td></tr></table>",
       "列表", "一\r\n二\r\n甲\r\n乙", "一\r\n二\r\n甲\r\n乙", "列表", "一二甲乙"},
  };
  return articles;
}

std::string ArticlePage(const Article& article) {
  return "<html><body><div id=\"main_title\">" + article.titleHtml + "</div><div id=\"main_content\">" +
         article.bodyHtml + "</div></body></html>";
}

// Listing page 1 links the articles served as UTF-8, page 2 the same served as GBK.
class ArticlesSite {
 public:
  bool Start() {
    server_.Routes().Get(R"(/list/(\d))", [](const httplib::Request& request, httplib::Response& response) {
      const std::string folder = request.matches[1] == "1" ? "u" : "g";
      std::string links = "<div id=\"wrapper\">";
      for (std::size_t i = 0; i < Articles().size(); ++i) {
        links += "<a href=\"/news/" + folder + std::to_string(i) + ".html\">x</a>";
      }
      response.set_content(links + "<div class=\"rightbox\">", "text/html");
    });
    server_.Routes().Get(R"(/news/([ug])(\d+)\.html)",
                         [](const httplib::Request& request, httplib::Response& response) {
                           const Article& article = Articles().at(std::stoul(request.matches[2]));
                           if (request.matches[1] == "u") {
                             response.set_content(ArticlePage(article), "text/html; charset=utf-8");
                           } else {
                             response.set_content(Gbk(ArticlePage(article)), "text/html; charset=gbk");
                           }
                         });
    return server_.Start();
  }
  std::string ListingTemplate() const { return server_.Url("/list/(*)"); }
  std::string Address(char charset, std::size_t i) const {
    return server_.Url("/news/" + std::string(1, charset) + std::to_string(i) + ".html");
  }

 private:
  LoopbackServer server_;
};

// A window that collects exactly what cleaning gives: no find/replace lines, no pause.
void PrepareWindow(MemoryWindow& window, const ArticlesSite& site, int page) {
  window.Text(编辑框_翻页地址) = site.ListingTemplate();
  window.Text(编辑框_起始页号) = std::to_string(page);
  window.Text(编辑框_目标页号) = std::to_string(page);
  window.Text(编辑框_欲替换文本) = "";
  window.Text(编辑框_待替换文本) = "";
  window.Kept(Setting::delayMs) = "0";
}

TEST(ReadableTextRun, FilesHoldParagraphsAndReferencesInEitherEncoding) {
  ArticlesSite site;
  ASSERT_TRUE(site.Start());
  for (const int page : {1, 2}) {
    for (const bool original : {false, true}) {
      for (const char* encoding : {"GBK", "UTF-8"}) {
        SCOPED_TRACE(std::string(page == 1 ? "UTF-8 pages, " : "GBK pages, ") + (original ? "原样, " : "段落, ") +
                     encoding + " files");
        TemporaryFolder home;
        MemoryWindow window;
        PrepareWindow(window, site, page);
        window.Kept(Setting::fileEncoding) = encoding;
        if (original) window.Kept(Setting::bodyCleaning) = Gbk("原样");
        CollectionRunOptions options;
        options.outputFolder = home.Path() / "out";
        std::atomic<bool> stop{false};
        StepResults results;
        WindowRunLog log(window);

        RunCollection(window, stop, results, log, options);

        EXPECT_EQ(NamesIn(options.outputFolder).size(), Articles().size());
        const bool utf8 = std::string(encoding) == "UTF-8";
        for (const Article& article : Articles()) {
          const std::string title = original ? article.originalTitle : article.title;
          const std::string body = original ? article.originalBody : utf8 ? article.utf8Body : article.gbkBody;
          EXPECT_EQ(ReadBytes(options.outputFolder / PathFromUtf8(title + ".txt")), utf8 ? body : Gbk(body))
              << article.name;
        }
      }
    }
  }
}

TEST(ReadableTextRun, StepTestsShowWhatTheRunWrites) {
  ArticlesSite site;
  ASSERT_TRUE(site.Start());
  for (const bool original : {false, true}) {
    for (std::size_t i = 0; i < Articles().size(); ++i) {
      const Article& article = Articles()[i];
      SCOPED_TRACE(std::string(article.name) + (original ? ", 原样" : ", 段落"));
      MemoryWindow window;
      PrepareWindow(window, site, 1);
      if (original) window.Kept(Setting::bodyCleaning) = Gbk("原样");
      StepResults results;
      results.SetLinkList({site.Address('u', i)});
      const StepTestContext context{window, results};

      const StepTestResult title = RunStepTest(4, context);
      const StepTestResult body = RunStepTest(5, context);

      EXPECT_TRUE(title.shown.ends_with(Gbk(original ? article.originalTitle : article.title))) << title.shown;
      EXPECT_TRUE(body.shown.ends_with("\r\n\r\n" + Gbk(original ? article.originalBody : article.gbkBody)))
          << body.shown;
    }
  }
}

}  // namespace

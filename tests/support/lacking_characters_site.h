// A site on loopback for the encoding of article files: its listing page links
// an article served as UTF-8 whose title and body hold characters GBK lacks,
// and an article served as GBK. Both fit the window's default settings.
#pragma once

#include <string>
#include <string_view>

#include "tests/support/gbk_literal.h"
#include "tests/support/loopback_server.h"

class LackingCharactersSite {
 public:
  // 😀 (twice in the body) and 𠀀 lie beyond GBK; "€" is in it.
  static constexpr std::string_view kLackingTitle = "表情😀与𠀀";
  static constexpr std::string_view kLackingBody = "欧元€，笑脸😀😀，古字𠀀。";
  // The file names of the two articles, and the GBK article's body (UTF-8 here).
  static constexpr std::string_view kLackingFile = "表情？与？.txt";
  static constexpr std::string_view kGbkFile = "普通新闻.txt";
  static constexpr std::string_view kGbkBody = "普通正文。";

  bool Start() {
    server_.Routes().Get("/list/1", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(
          "<div id=\"wrapper\"><a href=\"/news/lacking.html\">1</a>"
          "<a href=\"/news/gbk.html\">2</a><div class=\"rightbox\">",
          "text/html");
    });
    server_.Routes().Get("/news/lacking.html", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(ArticlePage(kLackingTitle, kLackingBody), "text/html; charset=utf-8");
    });
    server_.Routes().Get("/news/gbk.html", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(Gbk(ArticlePage("普通新闻", kGbkBody)), "text/html; charset=gbk");
    });
    return server_.Start();
  }

  // The listing address with the page placeholder; only page 1 lists articles.
  std::string ListingTemplate() const { return server_.Url("/list/(*)"); }
  std::string LackingAddress() const { return server_.Url("/news/lacking.html"); }
  std::string GbkAddress() const { return server_.Url("/news/gbk.html"); }

 private:
  static std::string ArticlePage(std::string_view title, std::string_view body) {
    return "<div id=\"main_title\">" + std::string(title) + "</div><div id=\"main_content\">" + std::string(body) +
           "</div>";
  }

  LoopbackServer server_;
};

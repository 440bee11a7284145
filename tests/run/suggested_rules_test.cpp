// 自动识别 through the real page fetcher: the boxes it fills for each part,
// empty for a part it could not decide, and the files' encoding the articles
// need.
#include "run/suggested_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/loopback_server.h"
#include "text/gbk_codec.h"

namespace {

// Listing pages 1 and 2 of four articles each, every article a headline and
// two paragraphs of `body` (UTF-8) with its number.
class ParagraphSite {
 public:
  explicit ParagraphSite(std::string body) {
    server_.Routes().Get(R"(/list_(\d+)\.html)", [](const httplib::Request& request, httplib::Response& response) {
      const int page = std::stoi(request.matches[1]);
      std::string html = "<html><body><div id=\"list\"><ul>";
      for (int n = page * 10; n < page * 10 + 4; ++n) {
        html += "<li><a href=\"/a/" + std::to_string(n) + ".html\">Story number " + std::to_string(n) + "</a></li>";
      }
      response.set_content(html + "</ul></div></body></html>", "text/html; charset=utf-8");
    });
    server_.Routes().Get(R"(/a/(\d+)\.html)", [body](const httplib::Request& request, httplib::Response& response) {
      const std::string n = request.matches[1].str();
      response.set_content("<html><head><title>Story number " + n + "</title></head><body><h1>Story number " + n +
                               "</h1><div class=\"text\"><p>" + body + " " + n + ".</p><p>" + body +
                               ", told again.</p></div></body></html>",
                           "text/html; charset=utf-8");
    });
  }
  bool Start() { return server_.Start(); }
  std::string ListingTemplate() const { return server_.Url("/list_(*).html"); }
  std::string Url(const std::string& path) const { return server_.Url(path); }

 private:
  LoopbackServer server_;
};

SuggestedRules Suggest(const std::string& urlTemplate) {
  return SuggestSiteRules(Utf8ToGbk(urlTemplate), "1", "1", nullptr, [](std::string_view) {});
}

// Bodies with characters GBK lacks, beyond a stray one, make the files UTF-8
// and the report says why; bodies GBK holds leave the encoding alone.
TEST(SuggestedRules, ArticlesWithCharactersGbkLacksGoToUtf8Files) {
  ParagraphSite polish("The mayor of Łódź met the people of Gdańsk, and they spoke at length");
  ASSERT_TRUE(polish.Start());
  const SuggestedRules utf8 = Suggest(polish.ListingTemplate());
  ASSERT_TRUE(utf8.rules[Setting::fileEncoding].has_value()) << GbkToUtf8(utf8.report);
  EXPECT_EQ(utf8.rules[Setting::fileEncoding]->text, "UTF-8");
  EXPECT_NE(GbkToUtf8(utf8.report).find("个 GBK 没有的字符"), std::string::npos) << GbkToUtf8(utf8.report);
  EXPECT_TRUE(utf8.undecided.empty() && utf8.uncertain.empty()) << GbkToUtf8(utf8.report);

  ParagraphSite chinese("这是一段写得足够长的正文，讲了一件事情");
  ASSERT_TRUE(chinese.Start());
  const SuggestedRules gbk = Suggest(chinese.ListingTemplate());
  EXPECT_TRUE(gbk.undecided.empty()) << GbkToUtf8(gbk.report);
  EXPECT_FALSE(gbk.rules[Setting::fileEncoding].has_value());
  EXPECT_EQ(GbkToUtf8(gbk.report).find("UTF-8"), std::string::npos) << GbkToUtf8(gbk.report);
}

// A part not decided is written empty, never left at an earlier or a sample
// rule, and named as undecided; the parts decided keep their boxes.
TEST(SuggestedRules, APartNotDecidedIsWrittenEmpty) {
  ParagraphSite site("A paragraph of the story, long enough to be read");
  ASSERT_TRUE(site.Start());
  const SuggestedRules nothing = Suggest(site.Url("/missing_(*).html"));
  EXPECT_EQ(nothing.undecided, std::vector<Setting>(kSuggestedSettings.begin(), kSuggestedSettings.end()));
  for (const Setting setting : kSuggestedSettings) {
    ASSERT_TRUE(nothing.rules[setting].has_value());
    EXPECT_EQ(nothing.rules[setting]->text, "");
  }
  const SuggestedRules all = Suggest(site.ListingTemplate());
  EXPECT_TRUE(all.undecided.empty()) << GbkToUtf8(all.report);
  EXPECT_EQ(all.rules[Setting::titleBefore]->text, "<h1>");
}

}  // namespace

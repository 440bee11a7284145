// What 自动识别 tells the user, from the wordings table: per part how sure it
// is, the find lines offered, and why a part was not decided.
#include "run/suggestion_report.h"

#include <gtest/gtest.h>

#include "text/gbk_codec.h"

namespace {

RuleSuggestion Decided() {
  RuleSuggestion s;
  s.links.found = true;
  s.links.firstPageLinks = {"http://h/1", "http://h/2", "http://h/3"};
  s.links.secondPageLinks = {"http://h/4", "http://h/5", "http://h/6"};
  s.articleAddresses = s.links.firstPageLinks;
  s.fetches = 5;
  s.article.title = {.found = true, .sampled = 3, .held = 3};
  s.article.firstTitle = Utf8ToGbk("春");
  s.article.body = {.found = true, .sampled = 3, .held = 2, .notHeld = {"http://h/3"}};
  s.article.findLines = Utf8ToGbk("责任编辑：王五\r\n版权所有");
  return s;
}

// The report gives one line per part in order: links, title, first title, body, then the find
// lines offered for step 6, joined with "、".
TEST(SuggestionReport, EachPartSaysOnHowManyArticlesItHeld) {
  EXPECT_EQ(GbkToUtf8(SuggestionReport(Decided())),
            "自动识别：两页列表各找到 3 和 3 个文章链接；分析了 3 篇文章（共读取 5 页，至多 12 页）\r\n"
            "自动识别：标题的规则在全部 3 篇文章上成立\r\n"
            "自动识别：第一篇文章的标题：春\r\n"
            "自动识别：正文的规则只在 3 篇文章中的 2 篇上成立，不确定；未成立的文章：http://h/3\r\n"
            "自动识别：第⑥步建议删除这些在多数文章里重复出现的行，不要的可在第⑥步删去：责任编辑：王五、版权所有\r\n");
  EXPECT_EQ(GbkToUtf8(SuggestionProgressLine("http://h/1", true)), "自动识别：读取 http://h/1\r\n");
  EXPECT_EQ(GbkToUtf8(SuggestionProgressLine("http://h/1", false)), "自动识别：读取 http://h/1（没有内容）\r\n");
}

// When the links fail, the closing line also lists title and body as not decided, though only the
// links failure was set.
TEST(SuggestionReport, APartNotDecidedSaysWhy) {
  RuleSuggestion links;
  links.links.failure = SuggestionFailure::linkNotExcludable;
  links.links.detail = {"http://h/ad"};
  EXPECT_EQ(GbkToUtf8(SuggestionReport(links)),
            "链接：区域里有一个无法用排除字符去掉的链接：http://h/ad\r\n"
            "自动识别：未能识别链接、标题、正文，这些规则框已留空，没有沿用原来的规则\r\n");

  // Title and body failures each give their own reason line with their detail; the find lines set
  // in Decided are not offered once the body is undecided.
  RuleSuggestion article = Decided();
  article.article.title = {.failure = SuggestionFailure::titlesShared, .detail = {"http://h/1", "http://h/2"}};
  article.article.body = {.failure = SuggestionFailure::noArticles};
  const std::string report = GbkToUtf8(SuggestionReport(article));
  EXPECT_NE(report.find("标题：建议的规则在这些文章上截出相同的标题，采集时会互相覆盖：http://h/1、http://h/2\r\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("正文：没有读到任何文章，无法分析\r\n"), std::string::npos) << report;
  EXPECT_EQ(report.find("第⑥步"), std::string::npos) << report;
  EXPECT_TRUE(report.ends_with("自动识别：未能识别标题、正文，这些规则框已留空，没有沿用原来的规则\r\n")) << report;
}

// Rules that miss more than one sampled article are named as not sure at the
// end of the report; missing one is not yet. Files go UTF-8 with the reason.
TEST(SuggestionReport, PartsNotSureAndTheFilesEncodingAreSaid) {
  // The title misses 2 of 5, so it gets the closing not-sure line; the body misses only 1 of 5, so
  // its line says not sure but adds no closing warning.
  RuleSuggestion s = Decided();
  s.article.title = {.found = true, .sampled = 5, .held = 3, .notHeld = {"http://h/4", "http://h/5"}};
  s.article.body = {.found = true, .sampled = 5, .held = 4, .notHeld = {"http://h/5"}};
  s.article.utf8Files = true;
  // The count of characters GBK lacks is shown as given in the line that moves the files to UTF-8.
  s.article.charactersGbkLacks = 37;
  const std::string report = GbkToUtf8(SuggestionReport(s));
  EXPECT_NE(
      report.find("自动识别：标题的规则只在 5 篇文章中的 3 篇上成立，不确定；未成立的文章：http://h/4、http://h/5\r\n"),
      std::string::npos)
      << report;
  EXPECT_NE(report.find("自动识别：文章正文里有 37 个 GBK 没有的字符（如弯引号、破折号、带音调的字母），文章文件改存为 "
                        "UTF-8（设置里的文章文件的编码）\r\n"),
            std::string::npos)
      << report;
  EXPECT_TRUE(report.ends_with("自动识别：标题的规则在不止一篇文章上不成立，不确定，请逐步测试改好后再采集\r\n"))
      << report;
  EXPECT_EQ(report.find("未能识别"), std::string::npos) << report;
}

}  // namespace

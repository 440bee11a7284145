// gleaner-collect --suggest, the real binary against sites on loopback: the
// rules file it gives collects the site, parts it cannot decide keep their
// defaults and set the status, usage errors fetch nothing, a signal writes
// nothing.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "run/suggested_rules.h"
#include "tests/collector/collector_process.h"
#include "tests/support/loopback_server.h"
#include "tests/support/stop_signal.h"
#include "tests/support/system_reasons.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"
#include "text/text_primitives.h"
#include "tools/sample_site/sample_site.h"
#include "tools/site_layouts/layout_site.h"

namespace fs = std::filesystem;

namespace {

// The rules a rules file holds; fails the test when it is no valid rules file.
Rules ParsedRules(const std::string& json) {
  // "standard output" is passed to ParseRules as the name of the text's source. On failure the
  // test is marked failed and empty Rules are returned, so the caller's checks still run.
  const RulesReading reading = ParseRules(json, "standard output");
  EXPECT_TRUE(reading) << reading.Problem() << json;
  return reading ? *reading : Rules{};
}

// Boxes are stored in GBK and shown in UTF-8. An absent setting shows as "(no value)", so it
// differs from an empty one in a failure.
std::string Box(const Rules& rules, Setting setting) {
  return rules[setting] ? GbkToUtf8(rules[setting]->text) : "(no value)";
}

// The default as the window's box holds it, in UTF-8, to compare with Box.
std::string DefaultBox(Setting setting) { return std::string(SettingFieldOf(setting).defaultUtf8); }

class GleanerCollectSuggestTest : public testing::Test {
 protected:
  // Each test starts with the sample site in its default options; StartSite can replace it with
  // other options.
  void SetUp() override { StartSite({}); }

  // make_unique replaces, and so destroys, any site started before. The ASSERT returns from this
  // method only, so a test that calls it still runs its next line.
  void StartSite(SampleSiteOptions options) {
    site_ = std::make_unique<SampleSite>(std::move(options));
    ASSERT_TRUE(site_->Start());
  }

  // Every run in a test shares the fixture's home folder, so files written by one run are there
  // for the next.
  CollectorResult Collect(const std::vector<std::string>& arguments) { return RunCollector(arguments, home_.Path()); }

  fs::path File(const std::string& name) const { return home_.Path() / PathFromUtf8(name); }

  // Polls the site's request log every 10 ms for up to 60 s. A test uses it to know that the child
  // has reached a page before acting on it.
  bool RequestArrived(const std::string& target) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60'000) {
      const std::vector<std::string> requests = site_->RequestLog();
      if (std::find(requests.begin(), requests.end(), target) != requests.end()) return true;
      QThread::msleep(10);
    }
    return false;
  }

  TemporaryFolder home_;
  std::unique_ptr<SampleSite> site_;
};

TEST_F(GleanerCollectSuggestTest, SuggestedRulesCollectWhatTheSampleRulesFileCollects) {
  RulesReading sample = ReadRulesFile(fs::path(GLEANER_SOURCE_DIR) / "tools/sample_site/sample-news.rules.json");
  ASSERT_TRUE(sample) << sample.Problem();
  (*sample)[Setting::urlTemplate] = SettingValue{.text = site_->ListingTemplate()};
  ASSERT_TRUE(WriteRulesFile(File("sample.rules.json"), *sample));
  // The by-hand run's status is not checked; only its files are compared below.
  Collect({Utf8OfPath(File("sample.rules.json")), "--quiet", "--out", Utf8OfPath(File("by hand"))});

  // With --write the rules go into the file, and standard output stays empty.
  const CollectorResult suggestion =
      Collect({"--suggest", site_->ListingTemplate(), "--write", Utf8OfPath(File("suggested.rules.json"))});
  ASSERT_EQ(suggestion.status, 0) << suggestion.err;
  EXPECT_EQ(suggestion.out, "");
  const CollectorResult run =
      Collect({Utf8OfPath(File("suggested.rules.json")), "--out", Utf8OfPath(File("suggested"))});
  // The suggested exclude lines leave out the link that answers 404, so no article fails.
  EXPECT_EQ(run.status, 0) << run.out;

  // The same articles under the same titles; step 6 differs: the suggested
  // rules remove the lines every body repeats instead of the window's
  // initial replacements.
  const auto byHand = FilesIn(File("by hand"));
  // Two runs over the same 50 articles.
  EXPECT_EQ(byHand.size(), 50u);
  const auto suggested = FilesIn(File("suggested"));
  ASSERT_EQ(suggested.size(), byHand.size());
  const RulesReading rules = ReadRulesFile(File("suggested.rules.json"));
  ASSERT_TRUE(rules) << rules.Problem();
  const TextList findLines = SplitLines((*rules)[Setting::findLines]->text);
  ASSERT_FALSE(findLines.empty());
  // Both maps are walked in step, so every suggested file must have the name of the by-hand file
  // in the same place. Each suggested file must lack each line that step 6 is told to remove.
  for (auto file = suggested.begin(), hand = byHand.begin(); file != suggested.end(); ++file, ++hand) {
    EXPECT_EQ(file->first, hand->first);
    for (const std::string& line : findLines) EXPECT_EQ(file->second.find(line), std::string::npos);  // GBK both
  }
}

TEST_F(GleanerCollectSuggestTest, RulesGoToStandardOutputWithStep1AsGivenAndProgressToStandardError) {
  const std::string base = site_->BaseUrl() + "/news/";
  // With --start 2 and --step 3 the two listing pages read are 2 and 5. The progress below then
  // reads articles 6 to 10, seven pages in all.
  const CollectorResult result =
      Collect({"--suggest", site_->ListingTemplate(), "--start", "2", "--step", "3", "--target", "07"});
  ASSERT_EQ(result.status, 0) << result.err;
  const Rules rules = ParsedRules(result.out);
  EXPECT_TRUE(MissingSettings(rules).empty()) << "every setting, so that the file collects as it is";
  EXPECT_EQ(Box(rules, Setting::urlTemplate), site_->ListingTemplate());
  EXPECT_EQ(Box(rules, Setting::startPage), "2");
  EXPECT_EQ(Box(rules, Setting::pageStep), "3");
  // The target page stays as written ("07"), not turned into a number.
  EXPECT_EQ(Box(rules, Setting::targetPage), "07");
  EXPECT_EQ(Box(rules, Setting::titleBefore), "<div id=\"main_title\">");
  EXPECT_EQ(Box(rules, Setting::bodyBefore), "<div id=\"main_content\">");
  // Step 6 starts from the lines every body repeats, removed; the output folder keeps its default.
  EXPECT_EQ(Box(rules, Setting::findLines), "热线电话：13812345678\r\n来源：微软 www.sample-news.cn");
  EXPECT_EQ(Box(rules, Setting::replaceLines), "");
  EXPECT_EQ(Box(rules, Setting::outputFolder), DefaultBox(Setting::outputFolder));
  // The whole of standard error is compared: one read line per page fetched, then the summary
  // lines.
  EXPECT_EQ(result.err, "自动识别：读取 " + base +
                            "?page=2\n"
                            "自动识别：读取 " +
                            base +
                            "?page=5\n"
                            "自动识别：读取 " +
                            base +
                            "6.html\n"
                            "自动识别：读取 " +
                            base +
                            "7.html\n"
                            "自动识别：读取 " +
                            base +
                            "8.html\n"
                            "自动识别：读取 " +
                            base +
                            "9.html\n"
                            "自动识别：读取 " +
                            base +
                            "10.html\n"
                            "自动识别：两页列表各找到 5 和 5 个文章链接；分析了 5 篇文章（共读取 7 页，至多 12 页）\n"
                            "自动识别：标题的规则在全部 5 篇文章上成立\n"
                            "自动识别：第一篇文章的标题：第6篇新闻\n"
                            "自动识别：正文的规则在全部 5 篇文章上成立\n"
                            "自动识别：第⑥步建议删除这些在多数文章里重复出现的行，不要的可在第⑥步删去："
                            "热线电话：13812345678、来源：微软 www.sample-news.cn\n");

  // --quiet empties standard error but still prints the rules. With no --start, the start page
  // keeps its default.
  const CollectorResult quiet = Collect({"--suggest", site_->ListingTemplate(), "--quiet"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.err, "");
  EXPECT_EQ(ParsedRules(quiet.out)[Setting::startPage]->text, DefaultBox(Setting::startPage));
}

// Listing pages that list article links, and articles with a body of
// paragraphs and `head` before it: with no title of any kind, or with one
// title for every article, the links and the body are decided, the title is
// not.
class PlainSite {
 public:
  // The same head for every article, four articles on each listing page.
  explicit PlainSite(std::string head) : PlainSite([head](int) { return head; }, 4) {}
  // The `head` of article n, `perPage` articles on a listing page.
  PlainSite(std::function<std::string(int n)> headOf, int perPage) {
    // Listing page p lists articles p*10 up to p*10+perPage-1: page 3 with 4 per page lists /a/30
    // to /a/33. A footer link to /about.html is no article.
    server_.Routes().Get(R"(/list_(\d+)\.html)",
                         [perPage](const httplib::Request& request, httplib::Response& response) {
                           const int page = std::stoi(request.matches[1]);
                           std::string html = "<html><body><div id=\"list\"><ul>";
                           for (int n = page * 10; n < page * 10 + perPage; ++n) {
                             html += "<li><a href=\"/a/" + std::to_string(n) + ".html\">The story told in article " +
                                     std::to_string(n) + "</a></li>";
                           }
                           html += "</ul></div><div id=\"foot\"><a href=\"/about.html\">About</a></div></body></html>";
                           response.set_content(html, "text/html; charset=utf-8");
                         });
    // Each article's paragraphs hold its number, so no two bodies are the same.
    server_.Routes().Get(R"(/a/(\d+)\.html)", [headOf](const httplib::Request& request, httplib::Response& response) {
      const std::string n = request.matches[1].str();
      response.set_content("<html>" + headOf(std::stoi(n)) +
                               "<body><div class=\"text\"><p>The first paragraph of article " + n +
                               " tells the story.</p><p>The second one ends it.</p></div></body></html>",
                           "text/html; charset=utf-8");
    });
  }
  bool Start() { return server_.Start(); }
  // "(*)" stands where the route's page number goes.
  std::string ListingTemplate() const { return server_.Url("/list_(*).html"); }

 private:
  LoopbackServer server_;
};

// The name must be one of SiteLayouts(); the result of find_if is dereferenced unchecked.
const SiteLayout& Layout(std::string_view name) {
  const auto& layouts = SiteLayouts();
  return *std::find_if(layouts.begin(), layouts.end(), [&](const SiteLayout& l) { return l.name == name; });
}

// Each row needs the run to end with status 1, name its reason, print the undecided keys, and
// still give a full rules file.
TEST_F(GleanerCollectSuggestTest, PartsNotDecidedAreLeftEmptyAndNamedWithStatus1) {
  PlainSite titleless("");
  ASSERT_TRUE(titleless.Start());
  // Every article has the same <title> and h1, so any title rule would give the same title each
  // time.
  PlainSite oneTitle("<head><title>Daily news</title></head><h1>Daily news</h1>");
  ASSERT_TRUE(oneTitle.Start());
  // Listing pages 3 and 4 of a layout of three: page 4 answers 404.
  LayoutSite layout(Layout("ul-li"));
  ASSERT_TRUE(layout.Start());

  struct Case {
    const char* what;
    std::string urlTemplate;
    std::string reason;              // on standard error
    std::vector<Setting> undecided;  // left empty
    std::vector<Setting> suggested;  // some that differ from their defaults
  };
  // A listing that answers 404 decides nothing, so every suggested setting is undecided and none
  // is checked for a suggestion.
  const std::vector<Case> cases = {
      {"articles without a title",
       titleless.ListingTemplate(),
       "标题：没有一篇文章里有与网页标题相同的元素，也没有各篇不同的 h1",
       {Setting::titleBefore, Setting::titleAfter},
       {Setting::includeLines, Setting::bodyBefore}},
      {"articles that all carry one title",
       oneTitle.ListingTemplate(),
       [&] {
         // The base is everything before "/list_". Page 3 with four per page names articles 30 to
         // 33.
         const std::string base = oneTitle.ListingTemplate().substr(0, oneTitle.ListingTemplate().find("/list_"));
         return "标题：建议的规则在这些文章上截出相同的标题，采集时会互相覆盖：" + base + "/a/30.html、" + base +
                "/a/31.html、" + base + "/a/32.html、" + base + "/a/33.html\n";
       }(),
       {Setting::titleBefore, Setting::titleAfter},
       {Setting::includeLines, Setting::bodyBefore}},
      {"listing pages that answer 404",
       layout.ListingTemplate(),
       "链接：第一页没有链接",
       std::vector<Setting>(kSuggestedSettings.begin(), kSuggestedSettings.end()),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row runs twice, since --quiet must keep the reason and the undecided list on standard
    // error.
    for (const bool quiet : {false, true}) {
      // Pages 4 and 5 of the layout of three answer 404.
      const char* start = c.urlTemplate == layout.ListingTemplate() ? "4" : "3";
      std::vector<std::string> arguments = {"--suggest", c.urlTemplate, "--start", start};
      if (quiet) arguments.push_back("--quiet");
      const CollectorResult result = Collect(arguments);
      EXPECT_EQ(result.status, 1);
      EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
      // The keys are joined with "、" in the order the row lists them, for example
      // "titleBefore、titleAfter".
      std::string keys;
      for (const Setting setting : c.undecided)
        keys += (keys.empty() ? "" : "、") + std::string(SettingFieldOf(setting).field);
      EXPECT_NE(result.err.find("gleaner-collect: 未能识别，这些设置留空：" + keys + "\n"), std::string::npos)
          << result.err;

      const Rules rules = ParsedRules(result.out);
      EXPECT_TRUE(MissingSettings(rules).empty());
      // The start page is the one given, whatever else is undecided.
      EXPECT_EQ(Box(rules, Setting::startPage), start);
      // Undecided settings are present and empty, not missing.
      for (const Setting setting : c.undecided) {
        EXPECT_EQ(Box(rules, setting), "") << SettingFieldOf(setting).field;
      }
      for (const Setting setting : c.suggested) {
        EXPECT_NE(Box(rules, setting), DefaultBox(setting)) << SettingFieldOf(setting).field;
      }
    }
  }
}

// One listing page is enough: when the second lists nothing (the last page
// of a site), the link rules come from the first and the report says they
// were not confirmed.
TEST_F(GleanerCollectSuggestTest, ASecondListingPageThatListsNothingOnlyFailsToConfirm) {
  LayoutSite layout(Layout("ul-li"));
  ASSERT_TRUE(layout.Start());
  // Starting on the layout's last listing page makes the second page read list nothing. The run
  // still ends with status 0.
  const CollectorResult result = Collect({"--suggest", layout.ListingTemplate(), "--start", "3"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(
      result.err.find("自动识别：链接的规则在第二页列表上只得到 0 个文章链接：规则只按第一页定出，未经第二页核对\n"),
      std::string::npos)
      << result.err;
  const Rules rules = ParsedRules(result.out);
  // Region and body markers are still suggested from the first page alone.
  for (const Setting setting : {Setting::regionBefore, Setting::regionAfter, Setting::bodyBefore}) {
    EXPECT_NE(Box(rules, setting), DefaultBox(setting)) << SettingFieldOf(setting).field;
  }
}

// Title markers that hold on three articles of five are offered, but named
// as not sure, with status 1; the report says which articles they miss.
TEST_F(GleanerCollectSuggestTest, APartThatMissesMoreThanOneArticleIsNotSureWithStatus1) {
  // Page 3 with five per page gives articles 30 to 34. Since n % 5 < 3 holds for 30, 31 and 32
  // only, three carry the title in an h1, while 33 and 34 carry it in an h3 inside a div.
  PlainSite twoTemplates(
      [](int n) {
        const std::string title = "<head><title>Story " + std::to_string(n) + "</title></head>";
        return n % 5 < 3 ? title + "<h1>Story " + std::to_string(n) + "</h1>"
                         : title + "<div>Menu <h3>Story " + std::to_string(n) + "</h3></div>";
      },
      5);
  ASSERT_TRUE(twoTemplates.Start());
  const CollectorResult result = Collect({"--suggest", twoTemplates.ListingTemplate(), "--start", "3", "--quiet"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("自动识别：标题的规则只在 5 篇文章中的 3 篇上成立，不确定；未成立的文章："),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find(
                "gleaner-collect: 不确定（规则在不止一篇文章上不成立），这些设置要核对：titleBefore、titleAfter\n"),
            std::string::npos)
      << result.err;
  // A part that is not sure is not also reported as undecided.
  EXPECT_EQ(result.err.find("未能识别"), std::string::npos) << result.err;
  const Rules rules = ParsedRules(result.out);
  // The markers offered are the ones that hold on the three h1 articles.
  EXPECT_EQ(Box(rules, Setting::titleBefore), "<h1>");
  EXPECT_EQ(Box(rules, Setting::titleAfter), "</h1>");
}

TEST_F(GleanerCollectSuggestTest, UsageErrorsFetchNothingAndAnUnwritableFileIsStatus3) {
  const std::string listing = site_->ListingTemplate();
  const std::string rules = Utf8OfPath(File("a.rules.json"));
  // A rules file for the listing, used by the rows that mix one with --suggest.
  WriteRules(rules, {{Setting::urlTemplate, listing}});
  const fs::path aFile = File("a file");
  // A plain file, so that a path below it cannot be written.
  std::ofstream(aFile) << "not a folder";

  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int status;
    std::string errorHolds;
  };
  const std::vector<Case> cases = {
      {"--suggest without a template", {"--suggest"}, 2, "suggest"},
      {"an empty template", {"--suggest", ""}, 2, "--suggest 需要一个列表地址模板"},
      {"with a rules file", {"--suggest", listing, rules}, 2, "--suggest 不能与规则文件、--out、--test 或设置选项"},
      {"with --out",
       {"--suggest", listing, "--out", Utf8OfPath(File("out"))},
       2,
       "不能与规则文件、--out、--test 或设置选项"},
      {"with --test", {"--suggest", listing, "--test"}, 2, "不能与规则文件、--out、--test 或设置选项"},
      {"a start page that is no integer",
       {"--suggest", listing, "--start", "abc"},
       2,
       "--start 需要一个整数，而不是“abc”"},
      {"a step with a plus sign, which a rules file refuses",
       {"--suggest", listing, "--step", "+2"},
       2,
       "--step 需要一个整数"},
      {"an empty target page", {"--suggest", listing, "--target", ""}, 2, "--target 需要一个整数"},
      {"--write without a file", {"--suggest", listing, "--write", ""}, 2, "--write 需要一个文件"},
      {"--write without --suggest",
       {rules, "--write", Utf8OfPath(File("x.rules.json"))},
       2,
       "--write 只用于 --suggest"},
      {"--start without --suggest", {rules, "--start", "2"}, 2, "--start 只用于 --suggest"},
      {"--write below a file",
       {"--suggest", listing, "--write", Utf8OfPath(aFile / "x.rules.json")},
       3,
       "无法写入规则文件：" + Utf8OfPath(aFile / "x.rules.json") + "（" + WritingBelowAFileReason() + "）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log size before each run shows whether that run fetched anything.
    const std::size_t requestsBefore = site_->RequestLog().size();
    const CollectorResult result = Collect(c.arguments);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_NE(result.err.find("gleaner-collect: "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(c.errorHolds), std::string::npos) << result.err;
    // No row may print rules, not even the one that fails only at writing.
    EXPECT_EQ(result.out, "");
    // Only usage errors (status 2) must fetch nothing; the row of status 3 makes its suggestion
    // before failing to write it.
    if (c.status == 2) {
      EXPECT_EQ(site_->RequestLog().size(), requestsBefore) << "nothing fetched";
    }
  }
  // Neither the refused --out folder nor the --write file of a refused row may appear.
  EXPECT_FALSE(fs::exists(File("out")));
  EXPECT_FALSE(fs::exists(File("x.rules.json")));
}

TEST_F(GleanerCollectSuggestTest, SigintAbortsTheFetchAndWritesNothing) {
  // The site holds its answer to the second listing page, so the child stays mid-fetch.
  StartSite({.heldTargets = {"/news/?page=2"}});
  QProcess process;
  StartCollector(process, {"--suggest", site_->ListingTemplate(), "--write", Utf8OfPath(File("s.rules.json"))},
                 home_.Path());
  // Waiting for the held request makes sure the signal arrives during the fetch.
  ASSERT_TRUE(RequestArrived("/news/?page=2"));
  ASSERT_TRUE(SendStopSignal(process.processId(), StopSignal::interrupt));
  const CollectorResult result = Finished(process);

  // 130 is 128 plus SIGINT's number 2, the usual status of a program ended by an interrupt.
  EXPECT_EQ(result.status, 130) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("收到停止信号"), std::string::npos) << result.err;
  // No name holding "rules" may remain, neither the file named by --write nor a temporary one.
  for (const std::string& name : NamesIn(home_.Path())) {
    EXPECT_EQ(name.find("rules"), std::string::npos) << name << ": no rules file, no temporary file";
  }
  // The held page must be the last request, so nothing was fetched after the signal.
  EXPECT_EQ(site_->RequestLog().back(), "/news/?page=2") << "nothing fetched after the signal";
}

}  // namespace

// The six "[测试]" labels clicked on the sample site: what each shows in the
// log, what it leaves for the next step, and how the step indicator moves.
#include "run/step_tests.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QCheckBox>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <string>

#include "tests/ui/window_fixture.h"

namespace {

using Id = ControlId;

std::string Heading(std::string_view titleUtf8) {
  return Gbk("\r\n" + std::string(titleUtf8) + "\r\n\r\n") + std::string(124, '-') + "\r\n\r\n";
}

class StepTestsTest : public WindowTest {
 protected:
  // The listing page as the site serves it, fetched here without the program's fetcher.
  std::string ListingPage(int page) {
    httplib::Client client("127.0.0.1", site_.Port());
    const auto response = client.Get("/news/?page=" + std::to_string(page));
    return response ? response->body : "";
  }

  // The indicator: which test labels are shown, which one is red, and the collect button.
  void ExpectIndicator(int nextStep, int shownUpTo) {
    for (int step = 1; step <= 6; ++step) {
      SCOPED_TRACE(step);
      EXPECT_EQ(Shown(TestLabelOfStep(step)), step <= shownUpTo);
      EXPECT_EQ(Colour(TestLabelOfStep(step)), step == nextStep ? kIndicatorRed : kIndicatorGray);
    }
    EXPECT_EQ(Enabled(Id::按钮_采集), nextStep == 0);  // 0: ready
  }

  // As after earlier tests: the labels up to `step` shown, step 1 still the next.
  void ShowLabelsUpTo(int step) {
    for (int label = 2; label <= step; ++label) Window().SetVisible(TestLabelOfStep(label), true);
  }

  std::string FirstArticle() const { return Base() + "/news/1.html"; }

  // The darkest grey level inside a control as the real window paints it (its
  // frame left out): the caption's text, on a button.
  int DarkestInside(ControlId control) {
    QWidget* widget = Window().Control(control);
    const QImage window = Window().grab().toImage();
    const QRect inside = QRect(widget->mapTo(&Window(), QPoint(0, 0)), widget->size()).adjusted(4, 4, -4, -4);
    int darkest = 255;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      for (int x = inside.left(); x <= inside.right(); ++x) darkest = std::min(darkest, qGray(window.pixel(x, y)));
    }
    return darkest;
  }
};

TEST_F(StepTestsTest, EachStepShowsItsResultAndUnlocksTheNext) {
  Click(Id::标签_测试1);
  const std::string page = ListingPage(1);
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(Log(), Heading("【第①步】 源码返回文本如下") + page);
  EXPECT_EQ(results_.PageSource(), page);
  ExpectIndicator(2, 2);

  Click(Id::标签_测试2);
  const std::size_t regionStart = page.find("<div id=\"wrapper\">") + 18;
  const std::string region = page.substr(regionStart, page.find("<div class=\"rightbox\">") - regionStart);
  EXPECT_EQ(Log(), Heading("【第②步】 筛选后文本如下") + region);
  EXPECT_EQ(results_.LinkRegion(), region);
  ExpectIndicator(3, 3);

  Click(Id::标签_测试3);
  const TextList links = {Base() + "/news/1.html", Base() + "/news/2.html", Base() + "/news/3.html",
                          Base() + "/news/4.html", Base() + "/news/5.html", Base() + "/news/missing.html"};
  std::string listing;
  for (const std::string& link : links) listing += link + "\r\n";
  EXPECT_EQ(Log(), Heading("【第③步】 筛选后链接如下") + listing);
  EXPECT_EQ(results_.LinkList(), links);
  ExpectIndicator(4, 4);

  Click(Id::标签_测试4);
  EXPECT_EQ(Log(), Gbk("\r\n【当前测试的URL地址】 ") + FirstArticle() + "\r\n" + Heading("【第④步】 提取标题如下") +
                       Gbk("问答：AB？"));
  ExpectIndicator(5, 5);

  Click(Id::标签_测试5);
  // The page's two "&nbsp;" before 热线 are two spaces; step ⑥'s rule " " removes them.
  const std::string body = Gbk("这是第1篇新闻的正文。\r\n  热线电话：13812345678\r\n来源：微软 www.sample-news.cn");
  EXPECT_EQ(Log(), Gbk("\r\n【URL地址】 ") + FirstArticle() + "\r\n" + Heading("【第⑤步】 提取后的正文如下") + body);
  EXPECT_EQ(results_.BodyPreview(), body);
  ExpectIndicator(6, 6);

  Click(Id::标签_测试6);
  const std::string replaced = Gbk("这是第1篇新闻的正文。\r\n热线电话：13812345678\r\n：[weiruan]www.sample-news.cn");
  EXPECT_EQ(Log(), Heading("【第⑥步】 筛选后的正文如下") + replaced);
  EXPECT_EQ(results_.BodyPreview(), replaced);
  ExpectIndicator(0, 6);
}

TEST_F(StepTestsTest, StepOneUsesTheStartPageAsTypedAndTheTemplateWithoutSpaces) {
  Window().SetText(Id::编辑框_翻页地址, "  " + site_.ListingTemplate() + " ");
  Window().SetText(Id::编辑框_起始页号, "01");
  Click(Id::标签_测试1);
  EXPECT_EQ(site_.RequestLog(), std::vector<std::string>{"/news/?page=01"});
  EXPECT_EQ(results_.PageSource(), ListingPage(1));
}

TEST_F(StepTestsTest, StepOneDoesNotAdvanceWhenNothingCameBack) {
  site_.Stop();
  Click(Id::标签_测试1);
  EXPECT_EQ(Log(), Heading("【第①步】 源码返回文本如下") + Gbk("\r\n【读取失败：连接被拒绝，此步未通过】\r\n"));
  ExpectIndicator(1, 1);
}

TEST_F(StepTestsTest, StepThreeWithoutLinksShowsTheHeadingAndLeavesTheIndicator) {
  Click(Id::标签_测试1);
  Click(Id::标签_测试2);
  Window().SetText(Id::编辑框_包含字符, "no-such-word");
  Click(Id::标签_测试3);
  EXPECT_EQ(Log(), Heading("【第③步】 筛选后链接如下"));
  EXPECT_TRUE(results_.LinkList().empty());
  ExpectIndicator(3, 3);
}

TEST_F(StepTestsTest, StepsFourAndFiveWithoutLinksShowAnEmptyAddressAndStop) {
  ShowLabelsUpTo(5);
  Click(Id::标签_测试4);
  EXPECT_EQ(Log(), Gbk("\r\n【当前测试的URL地址】 \r\n"));
  Click(Id::标签_测试5);
  EXPECT_EQ(Log(), Gbk("\r\n【URL地址】 \r\n"));
  EXPECT_TRUE(site_.RequestLog().empty());
  ExpectIndicator(1, 5);
}

TEST_F(StepTestsTest, AnAddressTheFetcherCompletedReplacesTheFirstLink) {
  const std::string bare = "127.0.0.1:" + std::to_string(site_.Port()) + "/news/7.html";
  results_.SetLinkList({bare, Base() + "/news/8.html"});
  ShowLabelsUpTo(4);
  Click(Id::标签_测试4);
  EXPECT_EQ(Log(),
            Gbk("\r\n【当前测试的URL地址】 ") + bare + "\r\n" + Heading("【第④步】 提取标题如下") + Gbk("第7篇新闻"));
  EXPECT_EQ(results_.LinkList(), (TextList{"http://" + bare, Base() + "/news/8.html"}));
  ExpectIndicator(5, 5);
}

TEST_F(StepTestsTest, AnErrorPageDoesNotAdvance) {
  results_.SetLinkList({Base() + "/news/missing.html"});
  ShowLabelsUpTo(5);
  const std::string notFound = Gbk("\r\n【读取失败：HTTP 404，此步未通过】\r\n");
  Click(Id::标签_测试4);
  EXPECT_EQ(Log(), Gbk("\r\n【当前测试的URL地址】 ") + Base() + "/news/missing.html\r\n" +
                       Heading("【第④步】 提取标题如下") + notFound);
  Click(Id::标签_测试5);
  EXPECT_EQ(Log(), Gbk("\r\n【URL地址】 ") + Base() + "/news/missing.html\r\n" + Heading("【第⑤步】 提取后的正文如下") +
                       notFound);
  EXPECT_EQ(results_.BodyPreview(), "");
  ExpectIndicator(1, 5);
}

TEST_F(StepTestsTest, AnEarlierStepLocksTheCollectButtonAgainAndKeepsTheLabelsShown) {
  for (const Id label :
       {Id::标签_测试1, Id::标签_测试2, Id::标签_测试3, Id::标签_测试4, Id::标签_测试5, Id::标签_测试6}) {
    Click(label);
  }
  ExpectIndicator(0, 6);
  Click(Id::标签_测试1);
  ExpectIndicator(2, 6);
  Click(Id::标签_测试6);
  ExpectIndicator(0, 6);
}

TEST_F(StepTestsTest, TheCollectButtonLooksDisabledUntilStepSixUnlocksIt) {
  const int disabled = DarkestInside(Id::按钮_采集);
  for (int step = 1; step <= 5; ++step) Click(TestLabelOfStep(step));
  EXPECT_EQ(DarkestInside(Id::按钮_采集), disabled);
  Click(Id::标签_测试6);
  ASSERT_TRUE(Enabled(Id::按钮_采集));
  const int enabled = DarkestInside(Id::按钮_采集);
  // The disabled caption is drawn in the style's grey, clearly lighter than the enabled black.
  EXPECT_LT(enabled, 80);
  EXPECT_GT(disabled, enabled + 60) << "disabled " << disabled << ", enabled " << enabled;
}

TEST_F(StepTestsTest, StepSixKeepsTheReplacedPreviewAndShowsTheFilteredOne) {
  results_.SetBodyPreview(Gbk("正文 电话13812345678\r\n"));
  ShowLabelsUpTo(6);
  static_cast<QCheckBox*>(Window().Control(Id::选择框1))->setChecked(true);

  // The default rules remove the space; the digit filter is shown, not kept.
  Click(Id::标签_测试6);
  EXPECT_EQ(Log(), Heading("【第⑥步】 筛选后的正文如下") + Gbk("正文电话"));
  EXPECT_EQ(results_.BodyPreview(), Gbk("正文电话13812345678\r\n"));
  Click(Id::标签_测试6);
  EXPECT_EQ(Log(), Heading("【第⑥步】 筛选后的正文如下") + Gbk("正文电话"));

  // A replacement that holds its own find text grows the preview with every click.
  Window().SetText(Id::编辑框_欲替换文本, Gbk("正文"));
  Window().SetText(Id::编辑框_待替换文本, Gbk("正文正文"));
  Click(Id::标签_测试6);
  Click(Id::标签_测试6);
  EXPECT_EQ(Log(), Heading("【第⑥步】 筛选后的正文如下") + Gbk("正文正文正文正文电话"));
}

}  // namespace

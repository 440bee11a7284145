/*
 * Checks StepResults, which holds what the step tests produce (page source, link region, link
 * list, body preview) and hands readers copies, and the collection settings table that ties each
 * step's setting to a window control and a default. The results start empty, keep what was stored,
 * and give concurrent readers a whole value. The table is looked up by control, and a control with
 * no setting gives null.
 */
#include "run/step_results.h"

#include <gtest/gtest.h>

#include <thread>

#include "run/collection_settings.h"

namespace {

TEST(StepResults, StartsEmptyAndKeepsWhatWasStored) {
  StepResults results;
  EXPECT_EQ(results.PageSource(), "");
  EXPECT_EQ(results.LinkRegion(), "");
  EXPECT_TRUE(results.LinkList().empty());
  EXPECT_EQ(results.BodyPreview(), "");

  results.SetLinkList({"a", "b"});
  results.SetFirstLink("http://a");
  EXPECT_EQ(results.LinkList(), (TextList{"http://a", "b"}));

  TextList copy = results.LinkList();
  copy.clear();  // a caller's copy is its own
  EXPECT_EQ(results.LinkList().size(), 2u);
}

TEST(StepResults, SetFirstLinkOnAnEmptyListDoesNothing) {
  StepResults results;
  results.SetFirstLink("http://a");
  EXPECT_TRUE(results.LinkList().empty());
}

// The writer alternates a 1000-byte and a 2000-byte value; a reader may see empty before the first
// write, but never a mix or a cut value.
TEST(StepResults, ConcurrentReadersAlwaysSeeAWholeValue) {
  StepResults results;
  const std::string a(1000, 'a');
  const std::string b(2000, 'b');
  std::thread writer([&] {
    for (int i = 0; i < 2000; ++i) results.SetPageSource(i % 2 ? a : b);
  });
  for (int i = 0; i < 2000; ++i) {
    const std::string seen = results.PageSource();
    EXPECT_TRUE(seen.empty() || seen == a || seen == b);
  }
  writer.join();
}

TEST(CollectionSettings, EveryStepSettingHasItsControlAndDefault) {
  ASSERT_EQ(CollectionSettings().size(), 20u);
  const SettingField* findLines = SettingOfControl(ControlId::编辑框_欲替换文本);
  ASSERT_NE(findLines, nullptr);
  EXPECT_EQ(findLines->field, "findLines");
  EXPECT_EQ(findLines->defaultUtf8, "微软\r\n来源\r\ncnBeta\r\n ");
  const SettingField* urlTemplate = SettingOfControl(ControlId::编辑框_翻页地址);
  ASSERT_NE(urlTemplate, nullptr);
  EXPECT_TRUE(urlTemplate->defaultUtf8.starts_with("https://"));
  EXPECT_TRUE(urlTemplate->defaultUtf8.ends_with("/news/?page=(*)"));
  // The log box holds no setting, so it has no entry.
  EXPECT_EQ(SettingOfControl(ControlId::编辑框_综合记录), nullptr);
}

}  // namespace

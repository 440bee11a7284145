// The output folder's state store on its own: the names it gives articles of
// one title, what it reads back in listing order, and one run at a time.
#include "run/state_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/article_file.h"
#include "tests/support/gbk_literal.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"

namespace {

// Opens the store for a folder and records a non-fatal test failure when Open reports any problem
// other than none, so the test goes on and the caller still gets whatever pointer Open returned.
std::unique_ptr<StateStore> OpenStore(const std::filesystem::path& folder) {
  StoreProblem problem = StoreProblem::none;
  std::unique_ptr<StateStore> store = StateStore::Open(folder, problem);
  EXPECT_EQ(problem, StoreProblem::none);
  return store;
}

// Gives the store both the plain name of the title and a callback that builds the numbered name
// for a number the store chooses, so the store alone decides between "标题.txt" and, say, "标题
// (2).txt".
std::string NameFor(StateStore& store, const std::string& url, const std::string& titleGbk) {
  return store.FileNameFor(url, ArticleFileName(titleGbk).string(),
                           [&](int number) { return ArticleFileName(titleGbk, number).string(); });
}

TEST(StateStore, ArticlesOfOneTitleAreNumberedAndEachAddressKeepsItsName) {
  TemporaryFolder folder;
  std::unique_ptr<StateStore> store = OpenStore(folder.Path());
  const std::string title = Gbk("标题");
  // Each save asks for a name, records the address as saved under it at the given listing
  // position, and returns the name so one call checks both.
  const auto save = [&](const std::string& url, std::int64_t position) {
    const std::string name = NameFor(*store, url, title);
    EXPECT_TRUE(store->RecordSaved(url, "标题", name, "sha", position));
    return name;
  };
  EXPECT_EQ(save("a", 3), "标题.txt");
  EXPECT_EQ(save("b", 1), "标题 (2).txt");
  // Asking again for "a" returns its earlier name and uses up no number, which is why "c" gets 3
  // and not 4.
  EXPECT_EQ(save("a", 3), "标题.txt") << "the same address again";
  EXPECT_EQ(save("c", 2), "标题 (3).txt");
  // Many of one title: each takes the next number.
  for (int n = 4; n <= 200; ++n)
    EXPECT_EQ(save("x" + std::to_string(n), 100 + n), "标题 (" + std::to_string(n) + ").txt");

  // The store is destroyed before the folder is opened again, as the next run would find it.
  store.reset();
  // Reopened by the next run: the names are remembered, a new address takes the next free one.
  store = OpenStore(folder.Path());
  EXPECT_EQ(NameFor(*store, "b", title), "标题 (2).txt");
  // The plain name plus numbers 2 to 200 are taken, so the first new address gets 201.
  EXPECT_EQ(NameFor(*store, "new", title), "标题 (201).txt");
  store.reset();

  // Addresses a, b, c and x4 to x200 make 3 + 197 = 200 rows; "a" was saved twice but has one row.
  const auto articles = RecordedArticles(folder.Path());
  ASSERT_EQ(articles.problem, StoreProblem::none);
  ASSERT_EQ(articles.rows.size(), 200u);
  // Rows come back by listing position: b at 1, c at 2, a at 3, then the x rows from 104 up.
  EXPECT_EQ(articles.rows[0].url, "b");
  EXPECT_EQ(articles.rows[1].url, "c");
  EXPECT_EQ(articles.rows[2].url, "a");
  EXPECT_EQ(articles.rows[2].listingPosition, 3);
  EXPECT_EQ(articles.rows[2].lastStatus, "saved");
}

// 120 characters of "长" take 360 bytes in UTF-8, so the title is cut while " (12).txt" stays whole
// at the end.
TEST(StateStore, ANumberedNameStaysWithinTheLongestFileName) {
  const std::string title = Gbk(Repeat("长", 120));
  const std::string name = ArticleFileName(title, 12).string();
  EXPECT_LE(name.size(), 255u);
  EXPECT_TRUE(name.ends_with("长 (12).txt")) << name;
}

// After BeginRun a second Open gets null with inUse, yet RecordedRuns still reads the one run row,
// whose ended is empty until EndRun.
TEST(StateStore, OneRunAtATimeAndReadersAlongside) {
  TemporaryFolder folder;
  std::unique_ptr<StateStore> first = OpenStore(folder.Path());
  first->BeginRun("window");
  StoreProblem problem = StoreProblem::none;
  EXPECT_EQ(StateStore::Open(folder.Path(), problem), nullptr);
  EXPECT_EQ(problem, StoreProblem::inUse);
  // A reader is never kept out.
  const auto runs = RecordedRuns(folder.Path());
  ASSERT_EQ(runs.problem, StoreProblem::none);
  ASSERT_EQ(runs.rows.size(), 1u);
  EXPECT_EQ(runs.rows[0].ended, "");
  first->EndRun(1, 2, 3, "finished");
  first.reset();
  EXPECT_NE(StateStore::Open(folder.Path(), problem), nullptr);
  const auto ended = RecordedRuns(folder.Path());
  ASSERT_EQ(ended.rows.size(), 1u);
  EXPECT_EQ(ended.rows[0].ending, "finished");
  // The third count passed to EndRun comes back as skipped.
  EXPECT_EQ(ended.rows[0].skipped, 3);
  // A folder without a store reads as missing rather than as an empty list.
  EXPECT_EQ(RecordedRuns(folder.Path() / "elsewhere").problem, StoreProblem::missing);
}

}  // namespace

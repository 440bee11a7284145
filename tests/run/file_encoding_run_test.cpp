// The encoding of the article files: a run over a UTF-8 page holding
// characters GBK lacks and a GBK page, writing GBK files (the characters as
// "?", their count in the log) or UTF-8 files (every character kept).
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "run/article_encoding.h"
#include "run/collection_run.h"
#include "run/memory_window.h"
#include "run/window_run_log.h"
#include "store/state_store.h"
#include "tests/support/gbk_literal.h"
#include "tests/support/lacking_characters_site.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;
using enum ControlId;

namespace {

std::string Sha256Hex(const std::string& bytes) {
  return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

TEST(FileEncodingRun, CharactersGbkLacksAreCountedInGbkFilesAndKeptInUtf8Files) {
  LackingCharactersSite site;
  ASSERT_TRUE(site.Start());
  const std::string lackingBody(LackingCharactersSite::kLackingBody);
  const std::string gbkBody(LackingCharactersSite::kGbkBody);

  const struct {
    const char* encoding;
    std::string lackingFile;  // the bytes of each article's file
    std::string gbkFile;
    std::string lackingLineEnd;
  } cases[] = {
      {"GBK", Gbk("欧元€，笑脸??，古字?。"), Gbk(gbkBody), " 【采集成功：表情？与？，GBK 无法表示的字符 5 个】"},
      {"UTF-8", lackingBody, gbkBody, " 【采集成功：表情？与？】"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoding);
    TemporaryFolder home;
    MemoryWindow window;
    window.Text(编辑框_翻页地址) = site.ListingTemplate();
    window.Text(编辑框_目标页号) = "1";
    window.SetKeptSetting(Setting::fileEncoding, c.encoding);
    CollectionRunOptions options;
    options.outputFolder = home.Path() / "out";
    std::atomic<bool> stop{false};
    StepResults results;
    WindowRunLog log(window);

    RunCollection(window, stop, results, log, options);

    const std::map<std::string, std::string> files = {{std::string(LackingCharactersSite::kLackingFile), c.lackingFile},
                                                      {std::string(LackingCharactersSite::kGbkFile), c.gbkFile}};
    const std::string folder = Utf8OfPath(options.outputFolder);
    EXPECT_EQ(GbkToUtf8(window.Text(编辑框_综合记录)),
              "【输出目录：" + folder + "】\r\n" + "文章地址：" + site.LackingAddress() + c.lackingLineEnd + "\r\n" +
                  "文章地址：" + site.GbkAddress() + " 【采集成功：普通新闻】\r\n" +
                  "【结束】 已保存 2 篇，失败 0 篇，跳过 0 篇，输出目录：" + folder + "\r\n");
    ASSERT_EQ(NamesIn(options.outputFolder).size(), files.size());
    for (const auto& [name, bytes] : files)
      EXPECT_EQ(ReadBytes(options.outputFolder / PathFromUtf8(name)), bytes) << name;
    // The store holds the hash of the bytes written and their encoding, under
    // the title the log shows.
    const auto recorded = RecordedArticles(options.outputFolder);
    ASSERT_TRUE(recorded);
    ASSERT_EQ(recorded->size(), 2u);
    for (const RecordedArticle& article : *recorded) {
      EXPECT_EQ(article.bodySha256, Sha256Hex(files.at(article.file))) << article.file;
      EXPECT_EQ(article.encoding, FileEncodingNamed(c.encoding)) << article.file;
    }
    EXPECT_EQ(recorded->front().title, "表情？与？");
  }
}

}  // namespace

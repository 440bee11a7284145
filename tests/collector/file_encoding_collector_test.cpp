// gleaner-collect choosing the encoding of the article files, from the rules
// file's fileEncoding key or the --encoding option, on a site whose UTF-8
// article holds characters GBK lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/collector/collector_process.h"
#include "tests/support/lacking_characters_site.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"
#include "text/utf8_path.h"

namespace fs = std::filesystem;

namespace {

using Site = LackingCharactersSite;

// A rules file for the site whose fileEncoding line reads `encodingLine`
// ("" leaves the key out).
void WriteRulesWithEncoding(const fs::path& file, const std::string& listingTemplate, const std::string& encodingLine) {
  // Only the listing template and a target page of 1 are set; every other box keeps its default.
  MemoryWindow window;
  window.Text(ControlId::编辑框_翻页地址) = listingTemplate;
  window.Text(ControlId::编辑框_目标页号) = "1";
  std::string json = RulesJson(CollectRules(window));
  // The default rules carry this exact line, with its leading comma and indent. Replacing the
  // comma along with the key keeps the JSON valid when the key is left out.
  const std::string defaultLine = ",\n    \"fileEncoding\": \"GBK\"";
  const std::size_t at = json.find(defaultLine);
  // ASSERT returns from this void helper, so a changed JSON layout stops the row instead of
  // writing a wrong file.
  ASSERT_NE(at, std::string::npos) << json;
  json.replace(at, defaultLine.size(), encodingLine.empty() ? "" : ",\n    " + encodingLine);
  WriteBytes(file, json);
}

TEST(FileEncodingCollector, TheRulesFileOrTheOptionChoosesTheEncoding) {
  Site site;
  ASSERT_TRUE(site.Start());
  TemporaryFolder home;
  // UTF-8 choices must write the article body byte for byte. GBK choices must write the converted
  // text, and their report adds the count of characters GBK lacks, which the plain report leaves
  // out.
  const std::string utf8Body(Site::kLackingBody);
  const std::string gbkFile = Utf8ToGbk("欧元€，笑脸??，古字?。");
  const std::string counted = " 【采集成功：表情？与？，GBK 无法表示的字符 5 个】\n";
  const std::string plain = " 【采集成功：表情？与？】\n";
  const struct {
    const char* what;
    std::string encodingLine;  // in the rules file
    std::vector<std::string> options;
    int status;
    std::string lackingFile;  // "" when nothing may be written
    std::string output;       // standard output holds it
    std::string error;        // standard error holds it
  } cases[] = {
      {"no key: GBK", "", {}, 0, gbkFile, counted, ""},
      {"the key says GBK", R"("fileEncoding": "GBK")", {}, 0, gbkFile, counted, ""},
      {"the key says UTF-8", R"("fileEncoding": "UTF-8")", {}, 0, utf8Body, plain, ""},
      {"--encoding UTF-8 over the key", R"("fileEncoding": "GBK")", {"--encoding", "UTF-8"}, 0, utf8Body, plain, ""},
      {"the key in small letters", R"("fileEncoding": "utf-8")", {}, 0, utf8Body, plain, ""},
      {"--encoding in small letters", "", {"--encoding", "utf-8"}, 0, utf8Body, plain, ""},
      {"--fileEncoding GBK over the key",
       R"("fileEncoding": "UTF-8")",
       {"--fileEncoding", "GBK"},
       0,
       gbkFile,
       counted,
       ""},
      {"the key names another encoding",
       R"("fileEncoding": "utf8")",
       {},
       2,
       "",
       "",
       R"(键 "fileEncoding" 应为以下之一："GBK"、"UTF-8")"},
      {"the key is no string", R"("fileEncoding": 8)", {}, 2, "", "", R"(键 "fileEncoding" 应为以下之一)"},
      {"--encoding names another encoding",
       "",
       {"--encoding", "latin1"},
       2,
       "",
       "",
       R"(--encoding 需要 以下之一："GBK"、"UTF-8"，而不是“latin1”)"},
  };
  // Every row rewrites the same rules file and output folder in the same home.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path rules = home.Path() / "site.rules.json";
    WriteRulesWithEncoding(rules, site.ListingTemplate(), c.encodingLine);
    const fs::path out = home.Path() / "out";
    // Removing the folder lets a failing row prove it wrote nothing, and keeps files of an earlier
    // row from passing a later one.
    fs::remove_all(out);
    std::vector<std::string> arguments = {Utf8OfPath(rules), "--out", Utf8OfPath(out)};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());

    const CollectorResult result = RunCollector(arguments, home.Path());

    EXPECT_EQ(result.status, c.status) << result.err;
    // Rows expecting no error use "", which find always locates at 0, so only the rows with an
    // error text check standard error.
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    // Rows of status 2 are refused before collecting, so the output folder must never appear.
    if (c.lackingFile.empty()) {
      EXPECT_FALSE(fs::exists(out));
      continue;
    }
    // The report line is the article's address followed directly by the expected tail.
    EXPECT_NE(result.out.find("文章地址：" + site.LackingAddress() + c.output), std::string::npos) << result.out;
    EXPECT_EQ(ReadBytes(out / PathFromUtf8(Site::kLackingFile)), c.lackingFile);
  }
}

}  // namespace

/*
 * Checks that a window's settings survive being collected into rules, written to a file as JSON,
 * read back and applied to another window, by filling every control with texts that a careless
 * writer or reader would alter and comparing the two windows. Other tests give JSON text straight
 * to ParseRules: unknown and missing keys, hand-written escapes turned into GBK, numbers and
 * choice spellings read as meant, and one exact Chinese message for each kind of broken file. The
 * last tests go through the file system for the size limit, unreadable paths and saving, which
 * must replace a file whole or not at all.
 */
#include "rules/rules_file.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <string>
#include <system_error>

#include "run/memory_window.h"
#include "tests/support/gbk_literal.h"
#include "tests/support/system_reasons.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

// A value for every setting that a careless writer or reader would change:
// empty lines, a last line of one space, a last empty line, quotes and "#",
// Chinese, "04", a tab, and bytes that are no GBK character.
void FillWithTrickyTexts(MemoryWindow& window) {
  using enum ControlId;
  // The trailing space must survive; a writer that trims would drop it.
  window.Text(编辑框_翻页地址) = Gbk("http://127.0.0.1:8808/新闻/?page=(*) ");
  // Must stay "04" as typed; read as a number it would become 4.
  window.Text(编辑框_起始页号) = "04";
  window.Text(编辑框_递增数值) = "-2";
  window.Text(编辑框_目标页号) = "";
  // An empty line inside the text and a last line holding one space, both of which a
  // line-splitting writer could lose.
  window.Text(编辑框_区域左边) = Gbk("<div id=\"wrapper\">\r\n\r\n第二段\r\n ");
  window.Text(编辑框_区域右边) = "";
  window.Text(编辑框_链接前缀) = Gbk("#引号\"'\\\t");
  window.Text(编辑框_链接后缀) = "\"";
  // Only a line break: the JSON holds it as two empty lines.
  window.Text(编辑框_包含字符) = "\r\n";
  window.Text(编辑框_排除字符) = Gbk("#引号\r\n中文\r\n");
  window.Text(编辑框_标题左边) = "stray \x80 byte \xFF and lead at end \x81";
  window.Text(编辑框_标题右边) = "undefined pair \xA2\xA0 and \xFE\xFE";
  // A full-width space and a literal backslash-u, which must stay text and not become an escaped
  // character.
  window.Text(编辑框_正文左边) = Gbk("　全角空格\r\n\\u4E2D");
  window.Text(编辑框_正文右边) = "</div>";
  window.Text(编辑框_欲替换文本) = Gbk("微软\r\n来源\r\n \r\n");
  window.Text(编辑框_待替换文本) = Gbk("[weiruan]\r\n\r\n\r\n");
  window.Ticked(选择框1) = true;
  window.Ticked(选择框2) = false;
  window.Ticked(选择框3) = true;
  window.Text(编辑框_输出目录) = Gbk("输出 目录");
}

// Every control's text and tick that a rules file holds.
Rules Shown(MemoryWindow& window) {
  // Collecting reads each control through the window; recording is switched off so these reads are
  // not added to its call list.
  window.recordCalls = false;
  return CollectRules(window);
}

// Round trip through a file with a Chinese name: nothing unknown or missing comes back, every text
// and tick matches the saved window, and the folder holds only the rules file, so no temporary
// file is left behind.
TEST(RulesFile, EverySettingComesBackExactlyAsTheBoxShowedIt) {
  TemporaryFolder folder;
  const fs::path file = folder.Path() / u8"新闻站.rules.json";
  MemoryWindow saved;
  FillWithTrickyTexts(saved);
  ASSERT_TRUE(WriteRulesFile(file, CollectRules(saved)));

  MemoryWindow opened;  // shows the defaults
  const RulesReading reading = ReadRulesFile(file);
  ASSERT_TRUE(reading) << reading.Problem();
  EXPECT_TRUE(reading->unknownKeys.empty());
  EXPECT_TRUE(MissingSettings(*reading).empty());
  ApplyRules(opened, *reading);
  for (const SettingField& field : CollectionSettings()) {
    EXPECT_EQ(opened.Text(field.control), saved.Text(field.control)) << field.field;
    EXPECT_EQ(opened.Ticked(field.control), saved.Ticked(field.control)) << field.field;
  }
  EXPECT_EQ(Shown(opened).values, Shown(saved).values);
  EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"新闻站.rules.json"}));
}

// The JSON must parse with Qt and hold one key per setting plus format and version, with the
// settings in CollectionSettings order after the format key.
TEST(RulesFile, IsJsonAPersonCanReadWithOneKeyPerSettingInTheTablesOrder) {
  MemoryWindow window;
  FillWithTrickyTexts(window);
  const std::string json = RulesJson(CollectRules(window));

  QJsonParseError error;
  const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << json;
  EXPECT_EQ(object.size(), kSettingCount + 2);

  // Each setting key must be found after the one before it, starting from the format key, which
  // checks the whole order in one pass.
  std::size_t previous = json.find("\"format\": \"gleaner-rules\"");
  ASSERT_NE(previous, std::string::npos) << json;
  ASSERT_NE(json.find("\"version\": 1"), std::string::npos) << json;
  for (const SettingField& field : CollectionSettings()) {
    // The key is searched with its quotes, colon and space, so a value text that equals a key name
    // does not match.
    const std::size_t at = json.find("\"" + std::string(field.field) + "\": ");
    ASSERT_NE(at, std::string::npos) << field.field;
    EXPECT_GT(at, previous) << field.field;
    previous = at;
  }
  // Texts as typed, lines as array entries, Chinese as itself, stray bytes as escapes.
  EXPECT_NE(json.find("\"startPage\": \"04\""), std::string::npos) << json;
  // A text with line breaks becomes an array of its lines split at CRLF, eight spaces in: the
  // empty middle line stays "" and the last line of one space stays " ".
  EXPECT_NE(json.find("\"regionBefore\": [\n        \"<div id=\\\"wrapper\\\">\",\n        \"\",\n"
                      "        \"第二段\",\n        \" \"\n    ]"),
            std::string::npos)
      << json;
  // An empty text is an empty array, not an array of one empty line, so reading it back gives ""
  // again.
  EXPECT_NE(json.find("\"regionAfter\": []"), std::string::npos) << json;
  // "\r\n" alone gives two empty lines, the text before the break and the text after it.
  EXPECT_NE(json.find("\"includeLines\": [\n        \"\",\n        \"\"\n    ]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"titleBefore\": [\n        \"stray € byte \\udcff and lead at end \\udc81\"\n    ]"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"useDigitRunFilter\": true"), std::string::npos) << json;
  EXPECT_NE(json.find("\"useAdWordFilter\": false"), std::string::npos) << json;
}

// Besides the two settings given, the file has three unknown keys, one of them Chinese, and every
// other setting is missing.
TEST(RulesFile, MissingKeysGiveTheTablesDefaultsAndUnknownKeysAreListed) {
  const RulesReading reading = ParseRules(R"({"format": "gleaner-rules", "version": 1, "startPage": "3",
      "useAdWordFilter": true, "zeta": 1, "alpha": [], "正文": "x"})",
                                          "a.rules.json");
  ASSERT_TRUE(reading) << reading.Problem();
  // Unknown keys come back sorted, not in file order: zeta came first in the file.
  EXPECT_EQ(reading->unknownKeys, (std::vector<std::string>{"alpha", "zeta", "正文"}));
  // Two settings are in the file, so every other one of the kSettingCount settings counts as
  // missing.
  EXPECT_EQ(MissingSettings(*reading).size(), static_cast<std::size_t>(kSettingCount - 2));

  MemoryWindow window;
  FillWithTrickyTexts(window);
  // Applying over the tricky texts shows that a missing key resets its box to the table's default
  // instead of keeping the old text, and that flags absent from the file end up unticked.
  ApplyRules(window, *reading);
  EXPECT_EQ(window.Text(ControlId::编辑框_起始页号), "3");
  EXPECT_TRUE(window.Ticked(ControlId::选择框2));
  EXPECT_FALSE(window.Ticked(ControlId::选择框1));
  EXPECT_FALSE(window.Ticked(ControlId::选择框3));
  for (const SettingField& field : CollectionSettings()) {
    if (field.kind == SettingKind::Flag || field.setting == Setting::startPage) continue;
    // defaultUtf8 is UTF-8 while the box holds GBK, hence the conversion.
    EXPECT_EQ(window.Text(field.control), Gbk(field.defaultUtf8)) << field.field;
  }

  // The log is GBK; missing keys follow the table order, so startPage, which the file has, is
  // absent between urlTemplate and pageStep.
  const std::string log = RulesOpenedLog("a.rules.json", *reading);
  EXPECT_NE(log.find(Gbk("【已打开规则：a.rules.json】")), std::string::npos);
  EXPECT_NE(log.find(Gbk("【未知的键，已忽略：正文】")), std::string::npos);
  EXPECT_NE(log.find(Gbk("【文件中没有的键，取初始值：urlTemplate、pageStep、")), std::string::npos);
}

// Hand-written JSON may use escapes and any Unicode character; the reader turns each text into GBK
// as if it had been typed into the box.
TEST(RulesFile, TextsFromAHandWrittenFileBecomeGbkAsTypedIntoTheBox) {
  const RulesReading reading = ParseRules(
      "{\"format\": \"gleaner-rules\", \"version\": 1, \"linkPrefix\": \"中\\u6587 \\udc80 😀 \\ud800\", "
      "\"linkSuffix\": \"a\\u0000b\", \"findLines\": [\"x\\ny\", \"\\r\"]}",
      "hand.json");
  ASSERT_TRUE(reading) << reading.Problem();
  // A character GBK lacks becomes "?", a text ends at NUL; nothing else changes.
  EXPECT_EQ((*reading)[Setting::linkPrefix]->text, Gbk("中文 ") + "\x80 ? ?");
  EXPECT_EQ((*reading)[Setting::linkSuffix]->text, "a");
  // Array entries are joined with CRLF while the \n and \r inside them stay as written: ["x\ny",
  // "\r"] gives "x\ny" + "\r\n" + "\r".
  EXPECT_EQ((*reading)[Setting::findLines]->text, "x\ny\r\n\r");
}

// What is unambiguous is read as meant: a whole number for an integer setting
// as its digits, a choice in any case as the choice.
TEST(RulesFile, ANumberForAnIntegerAndAChoiceInAnyCaseAreReadAsMeant) {
  // Numbers become their digit text, 1e2 giving "100"; an encoding choice takes its listed
  // spelling "UTF-8", an order choice becomes "reverse", and a Chinese choice is turned into GBK.
  const RulesReading reading = ParseRules(R"({"format": "gleaner-rules", "version": 1, "startPage": 4,
      "pageStep": -2, "targetPage": 1e2, "delayMs": 5, "fileEncoding": "utf-8", "bookOrder": "Reverse",
      "bodyCleaning": "原样"})",
                                          "n.rules.json");
  ASSERT_TRUE(reading) << reading.Problem();
  EXPECT_EQ((*reading)[Setting::startPage]->text, "4");
  EXPECT_EQ((*reading)[Setting::pageStep]->text, "-2");
  EXPECT_EQ((*reading)[Setting::targetPage]->text, "100");
  EXPECT_EQ((*reading)[Setting::delayMs]->text, "5");
  EXPECT_EQ((*reading)[Setting::fileEncoding]->text, "UTF-8");
  EXPECT_EQ((*reading)[Setting::bookOrder]->text, "reverse");
  EXPECT_EQ((*reading)[Setting::bodyCleaning]->text, Gbk("原样"));
  // These are refused all the same: "utf8" is no spelling of a choice, "段" is no choice at all,
  // and 0.5 is not a whole number.
  for (const std::string refused : {R"("fileEncoding": "utf8")", R"("bodyCleaning": "段")", R"("delayMs": 0.5)"}) {
    EXPECT_FALSE(ParseRules(R"({"format": "gleaner-rules", "version": 1, )" + refused + "}", "n.json")) << refused;
  }
}

// One refused file: what names the case in a failure message, and message is the text that follows
// the file name and the full-width colon.
struct BrokenCase {
  const char* what;
  std::string json;
  std::string message;  // after "f.json："
};

// Where the file goes wrong, said in the terms of the file. The window's test
// checks the same refusals change nothing; here each message is exact.
TEST(RulesFile, ABrokenFileGivesOneMessageNamingWhereAndWhatWasExpected) {
  const std::string head = R"({"format": "gleaner-rules", "version": 1, )";
  // Columns count characters from 1. head is 42 characters, so the first key after it starts at
  // column 43, where the repeated format key is reported. In the extra-comma case "findLines"
  // fills columns 43 to 53, "[" is at 56, "a" with its quotes at 57 to 59, the comma at 60 and "]"
  // at 61. In the missing-comma case "中文" takes two columns, which puts the next quote at column
  // 23.
  const BrokenCase cases[] = {
      {"empty", "", "文件是空的，应为一个 JSON 对象"},
      {"blank", " \r\n\t", "文件是空的，应为一个 JSON 对象"},
      {"a missing comma; a column counts characters", "{\n  \"urlTemplate\": \"中文\" \"startPage\": \"1\"\n}",
       "第 2 行第 23 列：应为逗号 ,、双引号括起的键名或 }"},
      {"a comma too many", head + "\"findLines\": [\"a\",]}", "第 1 行第 61 列：逗号后应为下一项，或删去这个逗号"},
      {"a comma too many after the last key", head + "\"startPage\": \"1\",\n}",
       "第 2 行第 1 列：逗号后应为下一项，或删去这个逗号"},
      {"a missing colon", head + R"("startPage" "1"})", "第 1 行第 55 列：应为冒号 :"},
      {"single quotes", "{'format': 1}", "第 1 行第 2 列：应为逗号 ,、双引号括起的键名或 }"},
      {"not JSON", "urlTemplate = x", "第 1 行第 1 列：应为一个值（字符串、数字、数组、对象、true、false 或 null）"},
      {"text after the end", head + "\"startPage\": \"1\"}\n}", "第 2 行第 1 列：JSON 已结束，其后应无内容"},
      {"cut short", head + R"("startPage": "1")",
       "第 1 行第 59 列：文件在此处提前结束，应为 JSON 的其余部分，最后是 }"},
      {"cut short in a string", head + R"("startPage": "1)",
       "第 1 行第 58 列：文件在此处提前结束，应为 JSON 的其余部分，最后是 }"},
      {"not UTF-8", head + "\"linkPrefix\": \"\xB9\xFA\"}", "第 1 行第 58 列：应为 UTF-8 文本"},
      {"an array at the top", "[]", "应为一个 JSON 对象 { … }"},
      {"no format key", R"({"version": 1, "startPage": "1"})", "键 \"format\" 应为 \"gleaner-rules\"，这不是规则文件"},
      {"another format", R"({"format": "other", "version": 1})",
       "键 \"format\" 应为 \"gleaner-rules\"，这不是规则文件"},
      {"a newer version", R"({"format": "gleaner-rules", "version": 2})", "键 \"version\" 应为 1，本程序只读这一版本"},
      {"a version as text", R"({"format": "gleaner-rules", "version": "1"})",
       "键 \"version\" 应为 1，本程序只读这一版本"},
      {"a fraction for an integer box", head + R"("startPage": 4.5})",
       "键 \"startPage\" 应为整数：字符串（可带负号，如 \"04\"）或不带小数的数字（如 5）"},
      {"letters in an integer box", head + R"("targetPage": "1O"})",
       "键 \"targetPage\" 应为整数：字符串（可带负号，如 \"04\"）或不带小数的数字（如 5）"},
      {"a string for a line list", head + R"("includeLines": "news"})",
       "键 \"includeLines\" 应为字符串数组，每行一个字符串"},
      {"a number among the lines", head + R"("findLines": ["a", "b", 3]})", "键 \"findLines\" 的第 3 行应为字符串"},
      {"an array for a text", head + R"j("urlTemplate": ["http://x/(*)"]})j", "键 \"urlTemplate\" 应为字符串"},
      {"null for a text", head + R"("outputFolder": null})", "键 \"outputFolder\" 应为字符串"},
      {"a string for a check box", head + R"("useAdWordFilter": "true"})", "键 \"useAdWordFilter\" 应为true 或 false"},
      {"a key twice", head + "\"startPage\": \"1\",\n  \"startPage\": \"2\"}",
       "第 2 行第 3 列：键 \"startPage\" 在这个对象里已经出现过，同一个键只能写一次"},
      {"the format key twice", head + R"("format": "gleaner-rules"})",
       "第 1 行第 43 列：键 \"format\" 在这个对象里已经出现过，同一个键只能写一次"},
      {"a key twice, once escaped", head + R"("outputFolder": "a", "output\u0046older": "b"})",
       "第 1 行第 64 列：键 \"outputFolder\" 在这个对象里已经出现过，同一个键只能写一次"},
      {"a raw tab in a string", head + "\"linkPrefix\": \"a\tb\"}",
       "第 1 行第 59 列：字符串里不能直接写控制字符（换行写成 \\n，制表符写成 \\t）"},
  };
  // Only errors in the JSON text carry a line and column; errors about the object, the format, the
  // version or a value's type name the key instead.
  for (const BrokenCase& c : cases) {
    const RulesReading reading = ParseRules(c.json, "f.json");
    ASSERT_FALSE(reading) << c.what;  // a refused file gives no rules at all
    EXPECT_EQ(reading.Problem(), "f.json：" + c.message) << c.what;
  }
}

// The limit is checked against the file's size, so valid JSON is refused by size alone, and the
// message gives the actual byte count.
TEST(RulesFile, AFileTooLargeOrUnreadableIsRefusedBeforeItIsRead) {
  TemporaryFolder folder;
  // 10 << 20 is 10485760 bytes of "x", ten times the 1048576-byte limit.
  const fs::path large = folder.Path() / "large.rules.json";
  // Valid JSON, so only its size can refuse it.
  WriteBytes(large, R"({"format": "gleaner-rules", "version": 1, "urlTemplate": ")" + Repeat("x", 10 << 20) + "\"}");
  EXPECT_EQ(ReadRulesFile(large).Problem(), Utf8OfPath(large) + "：文件有 " + std::to_string(fs::file_size(large)) +
                                                " 字节，规则文件最多 1048576 字节");

  const fs::path missing = folder.Path() / "missing.rules.json";
  // Builds the expected message: the path in UTF-8, the system's reason in brackets, then what a
  // rules file should be.
  const auto unreadable = [](const fs::path& file, const std::string& reason) {
    return Utf8OfPath(file) + "：无法读取（" + reason + "），应为一个可读的规则文件";
  };
  EXPECT_EQ(ReadRulesFile(missing).Problem(), unreadable(missing, std::generic_category().message(ENOENT)));
  // Reading a folder gives the platform's own reason, which the support header supplies.
  EXPECT_EQ(ReadRulesFile(folder.Path()).Problem(), unreadable(folder.Path(), ReadingAFolderReason()));
}

// Saving over a file that holds "old" leaves exactly the JSON of the rules in it; a path that goes
// through an existing file as if it were a folder fails.
TEST(RulesFile, SavingReplacesAFileWholeOrLeavesItAsItWas) {
  TemporaryFolder folder;
  const fs::path file = folder.Path() / "site.rules.json";
  WriteBytes(file, "old");
  MemoryWindow window;
  ASSERT_TRUE(WriteRulesFile(file, CollectRules(window)));
  EXPECT_EQ(ReadBytes(file), RulesJson(CollectRules(window)));

  // A file where the folder should be: nothing can be written, nothing is left.
  const fs::path blocked = folder.Path() / "site.rules.json" / "x.rules.json";
  EXPECT_FALSE(WriteRulesFile(blocked, CollectRules(window)));
  // The failed save leaves no temporary file and does not touch the earlier file.
  EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"site.rules.json"}));
  EXPECT_EQ(ReadBytes(file), RulesJson(CollectRules(window)));
}

}  // namespace

// The settings the window keeps beyond its client area (delayMs first): their
// rows in the settings table, their way through a rules file and back, the
// default for a missing key, a refused value of the wrong type, and the value
// the run reads.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <set>
#include <string>

#include "rules/rules_file.h"
#include "run/collection_settings.h"
#include "run/memory_window.h"
#include "run/read_setting.h"
#include "tests/support/temporary_folder.h"
#include "text/gbk_codec.h"

namespace {

// Opens a rules file with the format and version keys and leaves the object open after a comma, so
// a test appends one key and the closing brace.
const std::string kHead = R"({"format": "gleaner-rules", "version": 1, )";

// AllSettings must be exactly the collection settings plus the kept ones, with no key twice. Each
// kept setting needs a label with non-empty wording; an integer setting needs a default that reads
// as integer text and a minimum no larger than its maximum; a choice setting needs a default that
// is one of its choices.
TEST(KeptSettings, RowsAreComplete) {
  ASSERT_FALSE(SettingsBeyondClientArea().empty());
  EXPECT_EQ(AllSettings().size(), CollectionSettings().size() + SettingsBeyondClientArea().size());
  std::set<std::string_view> keys;
  // insert reports false for a key already in the set, so a repeated key fails and is named.
  for (const SettingField& field : AllSettings()) EXPECT_TRUE(keys.insert(field.field).second) << field.field;
  for (const SettingField& field : SettingsBeyondClientArea()) {
    EXPECT_TRUE(IsKeptSetting(field)) << field.field;
    ASSERT_TRUE(field.label.has_value()) << field.field;
    EXPECT_FALSE(WordingUtf8(*field.label).empty()) << field.field;
    // The default is UTF-8 bytes held in a string_view, so its size is passed instead of relying
    // on a terminating NUL.
    const QString text = QString::fromUtf8(field.defaultUtf8.data(), static_cast<qsizetype>(field.defaultUtf8.size()));
    if (field.kind == SettingKind::Integer) {
      EXPECT_TRUE(IsIntegerText(text)) << field.field;
      EXPECT_LE(field.minimum, field.maximum) << field.field;
    }
    if (field.kind == SettingKind::Choice) {
      EXPECT_NE(std::ranges::find(field.choices, field.defaultUtf8), field.choices.end()) << field.field;
    }
  }
  for (const SettingField& field : CollectionSettings()) EXPECT_FALSE(IsKeptSetting(field)) << field.field;
}

TEST(KeptSettings, DelayComesBackFromARulesFileAndTheRunReadsIt) {
  TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "site.rules.json";
  MemoryWindow saved;
  EXPECT_EQ(ReadIntegerSetting(saved, Setting::delayMs), 5);  // the default, as the run paused before
  saved.SetKeptSetting(Setting::delayMs, "250");
  ASSERT_TRUE(WriteRulesFile(file, CollectRules(saved)));
  // The integer is written as a quoted string, the way the box holds it.
  EXPECT_NE(RulesJson(CollectRules(saved)).find("\"delayMs\": \"250\""), std::string::npos);

  const RulesReading reading = ReadRulesFile(file);
  ASSERT_TRUE(reading) << reading.Problem();
  EXPECT_TRUE(MissingSettings(*reading).empty());
  MemoryWindow opened;
  opened.recordCalls = false;
  ApplyRules(opened, *reading);
  EXPECT_EQ(opened.GetKeptSetting(Setting::delayMs), "250");
  EXPECT_EQ(ReadIntegerSetting(opened, Setting::delayMs), 250);
  EXPECT_TRUE(opened.calls.empty());
}

// A file that lacks delayMs lists it as missing, and applying that file puts back the default 5
// over a value an earlier file left, instead of keeping 900.
TEST(KeptSettings, AMissingKeyGivesTheDefault) {
  const RulesReading reading = ParseRules(kHead + R"("startPage": "3"})", "a.rules.json");
  ASSERT_TRUE(reading) << reading.Problem();
  const std::vector<Setting> missing = MissingSettings(*reading);
  EXPECT_NE(std::ranges::find(missing, Setting::delayMs), missing.end());

  MemoryWindow window;
  window.SetKeptSetting(Setting::delayMs, "900");  // what an earlier file left
  ApplyRules(window, *reading);
  EXPECT_EQ(window.GetKeptSetting(Setting::delayMs), "5");
  EXPECT_EQ(ReadIntegerSetting(window, Setting::delayMs), 5);
}

TEST(KeptSettings, AValueOfTheWrongTypeIsRefusedWithTheKeyNamed) {
  const std::string expected = "f.json：键 \"delayMs\" 应为整数：字符串（可带负号，如 \"04\"）或不带小数的数字（如 5）";
  // A fraction, a boolean, letters, a trailing space inside the text, an array, null and the
  // exponent form 1e10 all give the same message naming the key.
  for (const std::string value : {"5.5", "true", R"("fast")", R"(["5"])", R"("5 ")", "null", "1e10"}) {
    const RulesReading reading = ParseRules(kHead + R"("delayMs": )" + value + "}", "f.json");
    EXPECT_EQ(reading.Problem(), expected) << value;
  }
}

// The run clamps the delay to 0 through 60000 and reads empty text as 0: "-3" gives 0,
// "99999999999" gives 60000, and "040" reads as decimal 40.
TEST(KeptSettings, TheRunReadsTheDelayWithinItsRange) {
  struct Case {
    std::string text;
    std::int32_t delay;
  };
  const Case cases[] = {{"0", 0}, {"040", 40}, {"-3", 0}, {"60000", 60'000}, {"99999999999", 60'000}, {"", 0}};
  MemoryWindow window;
  for (const Case& c : cases) {
    window.SetKeptSetting(Setting::delayMs, c.text);
    EXPECT_EQ(ReadIntegerSetting(window, Setting::delayMs), c.delay) << c.text;
  }
}

}  // namespace

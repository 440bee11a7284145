// Replacement tables applied in one pass give the bytes of their entries
// applied one after the other, also where an entry writes its own find text
// again and the result of a lone character grows too large to work out ahead.
#include "pipeline/replacement_table.h"

#include <gtest/gtest.h>

#include <string>

#include "text/text_primitives.h"

namespace {

std::string EntryByEntry(std::string text, const ReplacementTable& table) {
  for (const ReplacementEntry& entry : table)
    text = ReplaceAll(text, entry.find, entry.replacement, entry.caseSensitive);
  return text;
}

TEST(ReplacementTable, EntriesThatWriteTheirOwnFindTextAgainGiveThePlainResult) {
  const ReplacementTable doubling(14, ReplacementEntry{"a", "aa", true});  // "a" alone grows to 16 384 bytes
  for (const std::string text : {"xyz", "a", "xa-ya", "AAA"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ApplyReplacementTable(text, PreparedTable(doubling)), EntryByEntry(text, doubling));
  }
  // 60 doublings: "a" alone would become 2^60 bytes. A text without "a" never
  // pays for it, as it never did entry by entry.
  const ReplacementTable runaway(60, ReplacementEntry{"a", "aa", true});
  EXPECT_EQ(ApplyReplacementTable("xyz中文", PreparedTable(runaway)), "xyz中文");
}

}  // namespace

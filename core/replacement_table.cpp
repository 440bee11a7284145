#include "core/replacement_table.h"

#include "core/text_primitives.h"
#include "services/gbk_codec.h"

ReplacementTable GbkTable(std::initializer_list<ReplacementEntry> utf8Entries) {
  ReplacementTable table;
  table.reserve(utf8Entries.size());
  for (const ReplacementEntry& entry : utf8Entries)
    table.push_back({Utf8ToGbk(entry.find), Utf8ToGbk(entry.replacement), entry.caseSensitive});
  return table;
}

std::string ApplyReplacementTable(std::string text, const ReplacementTable& table) {
  for (const ReplacementEntry& entry : table) {
    // Most entries find nothing in a given text: a search alone is much cheaper
    // than building an unchanged copy of a whole page.
    if (FindFromBoundary(text, entry.find, 0, !entry.caseSensitive) == std::string::npos) continue;
    text = ReplaceAll(text, entry.find, entry.replacement, entry.caseSensitive);
  }
  return text;
}

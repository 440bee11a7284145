#include "pipeline/replacement_table.h"

#include <utility>

#include "text/gbk_codec.h"

PreparedTable::PreparedTable(const ReplacementTable& table) {
  // Runs of entries that can share stretches, up to a group's size, go together;
  // each run of the others is applied the plain way. Entries with an empty find
  // text change nothing and are left out.
  std::vector<ReplacementEntry> run;
  bool runByStretches = true;
  for (const ReplacementEntry& entry : table) {
    if (entry.find.empty()) continue;
    const bool byStretches = ReplacementGroup::CanShareStretches(entry);
    if (!run.empty() && (byStretches != runByStretches || run.size() == ReplacementGroup::kMaxEntries)) {
      groups_.emplace_back(std::move(run), runByStretches);
      run.clear();
    }
    runByStretches = byStretches;
    run.push_back(entry);
  }
  if (!run.empty()) groups_.emplace_back(std::move(run), runByStretches);
}

std::string PreparedTable::Apply(std::string text) const {
  std::string spare;
  for (const ReplacementGroup& group : groups_) group.Apply(text, spare);
  return text;
}

PreparedTable GbkTable(std::initializer_list<ReplacementEntry> utf8Entries) {
  ReplacementTable table;
  table.reserve(utf8Entries.size());
  for (const ReplacementEntry& entry : utf8Entries)
    table.push_back({Utf8ToGbk(entry.find), Utf8ToGbk(entry.replacement), entry.caseSensitive});
  return PreparedTable(table);
}

std::string ApplyReplacementTable(std::string text, const PreparedTable& table) { return table.Apply(std::move(text)); }

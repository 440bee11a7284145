// Replacement tables: ordered find/replace entries applied one after the other,
// each entry replacing every occurrence (ReplaceAll) in the output of the entry
// before it. The order of the entries is part of each table.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "pipeline/replacement_entry.h"
#include "pipeline/replacement_group.h"

using ReplacementTable = std::vector<ReplacementEntry>;

// A table made ready to apply: its entries in groups that take one pass over a
// text each (see replacement_group.h). Building it costs about one pass over a
// short text; a fixed table is built once.
class PreparedTable {
 public:
  explicit PreparedTable(const ReplacementTable& table);

  // `text` after every entry of the table, in order: the same bytes as
  // ReplaceAll entry after entry.
  std::string Apply(std::string text) const;

 private:
  std::vector<ReplacementGroup> groups_;
};

// A table written as UTF-8 source text, converted to GBK once.
PreparedTable GbkTable(std::initializer_list<ReplacementEntry> utf8Entries);

// `text` after every entry of `table`, in order.
std::string ApplyReplacementTable(std::string text, const PreparedTable& table);

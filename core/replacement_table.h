// Replacement tables: ordered find/replace entries applied one after the other,
// each entry replacing every occurrence (ReplaceAll) in the output of the entry
// before it. The order of the entries is part of each table.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

struct ReplacementEntry {
  std::string find;
  std::string replacement;
  bool caseSensitive;  // false: the one-byte letters A-Z match a-z
};

using ReplacementTable = std::vector<ReplacementEntry>;

// A table written as UTF-8 source text, converted to GBK once.
ReplacementTable GbkTable(std::initializer_list<ReplacementEntry> utf8Entries);

// `text` after every entry of `table`, in order.
std::string ApplyReplacementTable(std::string text, const ReplacementTable& table);

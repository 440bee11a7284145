// One find/replace entry of a replacement table, and entries applied the plain
// way: each replacing every occurrence (ReplaceAll) in the output of the one
// before it.
#pragma once

#include <span>
#include <string>

struct ReplacementEntry {
  std::string find;
  std::string replacement;
  bool caseSensitive;  // false: the one-byte letters A-Z match a-z
};

// `entries` applied in order to `text`, which holds the result; `spare` is the
// second buffer the passes take turns with. Returns whether any entry matched.
bool ApplyEntriesInOrder(std::span<const ReplacementEntry> entries, std::string& text, std::string& spare);

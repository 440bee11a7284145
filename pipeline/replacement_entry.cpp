/*
 * Each entry writes its result into spare; only a match swaps the buffers, so text keeps the
 * latest result.
 */
#include "pipeline/replacement_entry.h"

#include <utility>

#include "text/text_primitives.h"

bool ApplyEntriesInOrder(std::span<const ReplacementEntry> entries, std::string& text, std::string& spare) {
  bool replaced = false;
  for (const ReplacementEntry& entry : entries) {
    if (!ReplaceAllInto(text, entry.find, entry.replacement, entry.caseSensitive, spare)) continue;
    std::swap(text, spare);
    replaced = true;
  }
  return replaced;
}

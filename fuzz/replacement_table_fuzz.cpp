// A replacement table applied where its entries occur gives byte for byte the
// text that one ReplaceAll pass per entry gives, for any table and any text:
// also when a replacement joins the parts of a later find text, and when
// entries overlap or end in a lone lead byte.
#include "core/replacement_table.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kEntries = 5;
  const FuzzInput input(data, size, 1 + 2 * kEntries);
  ReplacementTable table;
  for (std::size_t k = 0; k < kEntries; ++k)
    table.push_back({input.texts[1 + 2 * k], input.texts[2 + 2 * k], input.Flag(static_cast<int>(k))});
  const std::string& text = input.texts[0];
  FUZZ_ASSERT(ApplyReplacementTable(text, table) == ApplyEntryByEntry(text, table));
  return 0;
}

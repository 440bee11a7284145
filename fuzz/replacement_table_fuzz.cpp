// A prepared replacement table gives the same bytes as its entries applied the
// plain way, ReplaceAll after ReplaceAll. The table is six entries from the
// input (case from the flags), or, with the last flag, those six repeated
// twelve times, so that it spans more than one group (inputs whose text grows
// beyond 4 KB on the way are passed over).
#include "fuzz/fuzz_input.h"
#include "pipeline/replacement_table.h"
#include "text/text_primitives.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr int kEntries = 6;
  const FuzzInput input(data, size, 1 + 2 * kEntries);
  ReplacementTable table;
  for (int i = 0; i < kEntries; ++i) table.push_back({input.texts[1 + 2 * i], input.texts[2 + 2 * i], !input.Flag(i)});
  if (input.Flag(7)) {
    const ReplacementTable once = table;
    for (int copy = 1; copy < 12; ++copy) table.insert(table.end(), once.begin(), once.end());
  }

  std::string expected = input.texts[0];
  for (const ReplacementEntry& entry : table) {
    expected = ReplaceAll(expected, entry.find, entry.replacement, entry.caseSensitive);
    if (expected.size() > 4096) return 0;  // a growing entry repeated grows exponentially
  }
  FUZZ_ASSERT(ApplyReplacementTable(input.texts[0], PreparedTable(table)) == expected);
  return 0;
}

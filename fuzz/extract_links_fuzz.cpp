// ExtractLinks ends on any input and every link it accepts holds all include
// lines and none of the exclude lines.
#include <tuple>

#include "fuzz/fuzz_input.h"
#include "pipeline/link_extraction.h"
#include "text/text_primitives.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzInput input(data, size, 6);
  const auto& [urlTemplate, region, prefix, suffix, exclude, include] =
      std::tie(input.texts[0], input.texts[1], input.texts[2], input.texts[3], input.texts[4], input.texts[5]);
  TextList links = {"left over from an earlier call"};
  ExtractLinks(urlTemplate, region, prefix, suffix, exclude, include, links);
  const TextList excludeLines = SplitLines(exclude);
  const TextList includeLines = SplitLines(include);
  for (const std::string& link : links) {
    FUZZ_ASSERT(!link.empty());
    for (const std::string& line : excludeLines) FUZZ_ASSERT(line.empty() || FindText(link, line) == -1);
    for (const std::string& line : includeLines) FUZZ_ASSERT(line.empty() || FindText(link, line) != -1);
  }
  return 0;
}

// The dedicated scanners of the built-in patterns give byte for byte what the
// regular-expression engine gives for the same patterns, on any input small
// enough for the engine to finish.
#include "fuzz/fuzz_input.h"
#include "pipeline/blank_line_scanner.h"
#include "pipeline/digit_run_scanner.h"
#include "pipeline/markup_scanner.h"
#include "tests/regex/regex_matcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzInput input(data, size, 1);
  const std::string& text = input.texts[0];
  FUZZ_ASSERT(WithoutMarkup(text) == RemoveAllMatches(kMarkupPattern, text));
  FUZZ_ASSERT(WithoutBlankLines(text) == RemoveAllMatches(kBlankLinePattern, text));
  FUZZ_ASSERT(WithoutDigitRuns(text) == RemoveAllMatches(kDigitRunPattern, text));
  return 0;
}

// The cleaning operations and the step 6 chain end on any input, never grow a
// text beyond what their tables can add, and a title never holds a "/" or a
// line break, so it is always a single file name; by paragraphs or as the
// original cleaning, a line break and a reference's character never take more
// bytes than the markup they stand for, and no text holds a NUL.
#include "fuzz/fuzz_input.h"
#include "pipeline/filter_rules.h"
#include "pipeline/text_cleaning.h"
#include "text/stand_in_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzInput input(data, size, 3);
  const std::string& text = input.texts[0];

  const std::string stripped = StripHtml(text);
  FUZZ_ASSERT(stripped.size() <= text.size());

  StandInTable standIns;
  std::string body;
  for (const MarkupCleaning cleaning : {MarkupCleaning::paragraphs, MarkupCleaning::original}) {
    const std::string title = CleanTitle(text, cleaning, &standIns);
    FUZZ_ASSERT(title.size() <= 2 * text.size());  // ":" "?" "<" ">" become two-byte characters
    FUZZ_ASSERT(title.find('/') == std::string::npos);
    FUZZ_ASSERT(title.find('\n') == std::string::npos);
    FUZZ_ASSERT(title.find('\t') == std::string::npos);
    FUZZ_ASSERT(title.find('\0') == std::string::npos);

    body = CleanBody(text, cleaning, &standIns);
    FUZZ_ASSERT(body.size() <= text.size());
    FUZZ_ASSERT(body.find('\0') == std::string::npos);
  }
  FUZZ_ASSERT(TrimLineBreaks(text).size() <= text.size());

  const auto [rulesApplied, filtered] = ApplyStepSix(
      body, input.texts[1], input.texts[2], [&](BodyFilter filter) { return input.Flag(static_cast<int>(filter)); });
  if (input.texts[2].empty()) FUZZ_ASSERT(rulesApplied.size() <= body.size());  // rules that only delete
  if (input.texts[1].empty()) FUZZ_ASSERT(rulesApplied == body);
  FUZZ_ASSERT(filtered.size() <= rulesApplied.size());  // the filters delete or put one blank for a longer word
  return 0;
}

// Arbitrary patterns and subjects: the wrapper never crashes or hangs, a
// refused pattern leaves the subject unchanged, and matches lie in the subject.
#include "fuzz/fuzz_input.h"
#include "tests/regex/regex_matcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzInput input(data, size, 3);
  const std::string& pattern = input.texts[0];
  const std::string& subject = input.texts[1];
  RegexMatcher matcher;
  const bool compiled = matcher.Create(pattern, subject, input.Flag(0), input.Flag(1), input.Flag(2), input.Flag(3));
  const std::string replaced = matcher.Replace(input.texts[2]);
  if (!compiled) {
    FUZZ_ASSERT(replaced == subject);
    FUZZ_ASSERT(matcher.MatchCount() == 0);
  }
  if (matcher.MatchCount() == 0) FUZZ_ASSERT(replaced == subject);
  for (int n = 1; n <= matcher.MatchCount() && n <= 8; ++n) {
    int position = -2;
    const std::string match = matcher.MatchText(n, &position);
    FUZZ_ASSERT(position >= 0 && static_cast<std::size_t>(position) + match.size() <= subject.size());
    FUZZ_ASSERT(subject.compare(static_cast<std::size_t>(position), match.size(), match) == 0);
  }
  return 0;
}

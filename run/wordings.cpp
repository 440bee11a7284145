/*
 * Serves the wording table: it checks at build time that each row sits at its enum's index,
 * converts every row to GBK once on first use, and fills "%1" to "%9" placeholders.
 */
#include "run/wordings.h"

#include "text/gbk_codec.h"

namespace {

constexpr bool RowsFollowWordingOrder() {
  for (std::size_t i = 0; i < kWordings.size(); ++i) {
    if (static_cast<std::size_t>(kWordings[i].wording) != i) return false;
  }
  return true;
}
// Lookups index the table by the enum's value, so a row out of order fails the build.
static_assert(RowsFollowWordingOrder());

}  // namespace

const std::string& WordingGbk(Wording wording) {
  static const std::array<std::string, kWordings.size()> kGbk = [] {
    std::array<std::string, kWordings.size()> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = Utf8ToGbk(kWordings[i].utf8);
    return texts;
  }();
  return kGbk.at(static_cast<std::size_t>(wording));
}

std::string WordingFilled(Wording wording, std::initializer_list<std::string_view> values) {
  const std::string_view pattern = WordingUtf8(wording);
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const std::size_t index = static_cast<std::size_t>(next - '1');
    // "%2" with two values puts in values[1]; "%3" with two values, or "%" before a non-digit, is
    // copied as it stands.
    if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
      text += values.begin()[index];
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

/*
 * Step six: the user's find lines and replacement lines become a replacement table that is applied
 * in order. Up to three built-in filters then run, in a fixed order, on that result. The ad-word
 * and address-fragment tables are function-local statics, built through GbkTable on first use and
 * shared by every later call. ApplyStepSix returns both the rules-only text and the fully filtered
 * text.
 */
#include "pipeline/filter_rules.h"

#include <utility>

#include "pipeline/digit_run_scanner.h"
#include "pipeline/replacement_table.h"
#include "text/text_primitives.h"

namespace {

// Advertising and source words. Longer words stand before the shorter words
// they contain, so they go whole.
const PreparedTable& AdWordTable() {
  // Some entries become a single space rather than nothing, which keeps the text on either side of
  // them apart.
  static const PreparedTable table = GbkTable({
      {"\t", "", false},      {"官微", "", false},   {"微信", "", false},   {"QQ号", "", false},   {"QQ", "", false},
      {"官网", "", false},    {"官方", "", false},   {"公众号", "", false}, {"关注", "", false},   {"转载", "", false},
      {"原文", "", false},    {"出处", "", false},   {"原创", "", false},   {"手机号", "", false}, {"手机", "", false},
      {"电话", "", false},    {"联系人", "", false}, {"网址", "", false},   {"网站", "", false},   {"地址", "", false},
      {"来自", "", false},    {"首页", "", false},   {"文章", "", false},   {"：", " ", false},    {"；", " ", false},
      {"*", " ", false},      {"V信", " ", false},   {"号", " ", false},    {"加盟", " ", false},  {"代理", " ", false},
      {"图片来源", "", true}, {"摘要", "", true},    {"（", "", true},      {"）", "", true},      {"(", "", true},
      {")", "", true},        {"-", "", true},       {"授权", "", true},
  });
  return table;
}

// Web-address fragments; ".shtml" before ".html" before ".htm", so each file
// ending goes whole.
const PreparedTable& UrlPartTable() {
  // Every entry here is removed outright, with no replacement text.
  static const PreparedTable table = GbkTable({
      {"http://", "", false}, {"https://", "", false}, {"bbs.", "", false}, {"www.", "", false},   {".com", "", false},
      {".net", "", false},    {".cn", "", false},      {".org", "", false}, {".cc", "", false},    {".me", "", false},
      {".hk", "", false},     {".tv", "", false},      {"/", "", false},    {".shtml", "", false}, {".html", "", false},
      {".htm", "", false},    {"index", "", false},    {".asp", "", false}, {".php", "", false},
  });
  return table;
}

}  // namespace

std::string ApplyReplaceRules(std::string body, std::string_view findLines, std::string_view replaceLines) {
  const TextList finds = SplitLines(findLines);
  const TextList replacements = SplitLines(replaceLines);
  ReplacementTable rules;
  rules.reserve(finds.size());
  // Rules pair up by index. With find lines "a" and "b" and one replacement line "x", "a" becomes
  // "x" and "b" becomes "". Extra replacement lines are ignored.
  for (std::size_t i = 0; i < finds.size(); ++i)
    rules.push_back({finds[i], i < replacements.size() ? replacements[i] : std::string(), true});
  return ApplyReplacementTable(std::move(body), PreparedTable(rules));
}

std::string RemoveDigitRuns(std::string_view text) { return WithoutDigitRuns(text); }

// The view is copied into a std::string because ApplyReplacementTable works on its own string.
std::string RemoveAdWords(std::string_view text) { return ApplyReplacementTable(std::string(text), AdWordTable()); }

std::string RemoveUrlParts(std::string_view text) { return ApplyReplacementTable(std::string(text), UrlPartTable()); }

StepSixResult ApplyStepSix(std::string body, std::string_view findLines, std::string_view replaceLines,
                           const std::function<bool(BodyFilter)>& isTicked) {
  // This array's order is the run order: digit runs first, then ad words, then address fragments.
  // Each later filter sees the text the earlier ones left.
  static constexpr std::pair<BodyFilter, std::string (*)(std::string_view)> kFilters[] = {
      {BodyFilter::DigitRuns, RemoveDigitRuns},
      {BodyFilter::AdWords, RemoveAdWords},
      {BodyFilter::UrlParts, RemoveUrlParts},
  };
  StepSixResult result;
  // The body moves into the rules step. Its result is then copied into filtered, so the rules-only
  // text survives as the step 6 test's preview.
  result.rulesApplied = ApplyReplaceRules(std::move(body), findLines, replaceLines);
  result.filtered = result.rulesApplied;
  for (const auto& [filter, apply] : kFilters) {
    // isTicked is asked once per filter, just as that filter is reached. An unticked filter leaves
    // the text unchanged.
    if (isTicked(filter)) result.filtered = apply(result.filtered);
  }
  return result;
}

#include "tests/regex/regex_matcher.h"

#include <pcre2.h>

#include <chrono>
#include <cstdint>
#include <utility>

#include "text/gbk_codec.h"
#include "text/gbk_text.h"
#include "text/text_primitives.h"

struct RegexMatcher::Compiled {
  Compiled() = default;
  Compiled(const Compiled&) = delete;
  Compiled& operator=(const Compiled&) = delete;
  ~Compiled() { pcre2_code_free(code); }

  std::string pattern;         // GBK, quote tokens already replaced
  pcre2_code* code = nullptr;  // nullptr when the engine refused the pattern
  std::uint32_t captureCount = 0;
  bool global = true;
};

struct RegexMatcher::Match {
  std::size_t start = 0;  // byte range in the GBK subject
  std::size_t end = 0;
  std::vector<std::pair<std::size_t, std::size_t>> groups;  // kUnset for a group that took no part
};

namespace {

constexpr std::size_t kUnset = std::string::npos;

// Engine limits. Per start position: a backtracking budget that still allows
// one pass over the whole subject (a lazy scan to a closing tag counts about
// one per unit), a bounded heap for the interpreter and a bounded JIT stack.
// Per scan: a time budget that grows with the subject, because a pattern can
// stay within the per-position budget and still be quadratic over a page
// (each of thousands of unclosed "<script" tags scanning to the end).
constexpr std::uint32_t kMatchLimitBase = 10'000'000;
constexpr std::uint32_t kHeapLimitKibibytes = 64 * 1024;
constexpr PCRE2_SIZE kJitStackStart = 32 * 1024;
constexpr PCRE2_SIZE kJitStackMax = 1024 * 1024;
constexpr std::chrono::milliseconds kScanTimeBase{2000};
constexpr std::chrono::nanoseconds kScanTimePerUnit{100};
constexpr unsigned kMatchesBetweenClockChecks = 64;

bool IsEscapeUnit(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDCFF; }

// Byte offsets in a GBK text of unit indexes in its UTF-16 form. GbkToUtf16
// gives one unit per character and one escape unit per byte it cannot map, so
// a unit covers two bytes exactly when it is no escape and a two-byte
// character begins at its byte. Walks forward from the last answer.
class UnitToByte {
 public:
  UnitToByte(std::string_view gbk, std::u16string_view utf16) : gbk_(gbk), utf16_(utf16) {}

  std::size_t operator()(std::size_t unit) {
    if (unit < unit_) unit_ = byte_ = 0;  // only captures behind the match start go back
    for (; unit_ < unit; ++unit_) {
      const char16_t u = utf16_[unit_];
      byte_ += u < 0x80 || IsEscapeUnit(u) ? 1 : CharLengthAt(gbk_, byte_);
    }
    return byte_;
  }

 private:
  std::string_view gbk_;
  std::u16string_view utf16_;
  std::size_t unit_ = 0;
  std::size_t byte_ = 0;
};

// Byte range of group k (0 = the whole match), found with a copy of a cursor
// that stands at the match's start; {kUnset, kUnset} when the group took no part.
std::pair<std::size_t, std::size_t> GroupBytes(UnitToByte atMatchStart, const PCRE2_SIZE* ovector, std::uint32_t k) {
  if (ovector[2 * k] == PCRE2_UNSET) return {kUnset, kUnset};
  const std::size_t from = atMatchStart(ovector[2 * k]);
  return {from, atMatchStart(ovector[2 * k + 1])};
}

// The match data, limits and JIT stack of one scan.
class MatchSession {
 public:
  MatchSession(const pcre2_code* code, std::size_t subjectUnits)
      : data_(pcre2_match_data_create_from_pattern(code, nullptr)),
        context_(pcre2_match_context_create(nullptr)),
        jitStack_(pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr)) {
    if (context_ == nullptr) return;
    const std::size_t limit = kMatchLimitBase + 2 * subjectUnits;
    pcre2_set_match_limit(context_, limit > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(limit));
    pcre2_set_heap_limit(context_, kHeapLimitKibibytes);
    if (jitStack_ != nullptr) pcre2_jit_stack_assign(context_, nullptr, jitStack_);
  }
  MatchSession(const MatchSession&) = delete;
  MatchSession& operator=(const MatchSession&) = delete;
  ~MatchSession() {
    pcre2_jit_stack_free(jitStack_);
    pcre2_match_context_free(context_);
    pcre2_match_data_free(data_);
  }

  bool Usable() const { return data_ != nullptr && context_ != nullptr; }
  pcre2_match_data* Data() const { return data_; }
  pcre2_match_context* Context() const { return context_; }

 private:
  pcre2_match_data* data_;
  pcre2_match_context* context_;
  pcre2_jit_stack* jitStack_;
};

// Calls onMatch(ovector, pairCount) for every match in `subject`, left to
// right, each search starting where the previous match ended (one unit further
// after an empty match), so matches never overlap; only the first unless
// `global`. False when the engine failed or the scan ran out of time; the
// matches reported until then count for nothing.
template <typename OnMatch>
bool ForEachMatch(const pcre2_code* code, bool global, std::u16string_view subject, OnMatch&& onMatch) {
  MatchSession session(code, subject.size());
  if (!session.Usable()) return false;
  const auto deadline = std::chrono::steady_clock::now() + kScanTimeBase + kScanTimePerUnit * subject.size();
  const auto* units = reinterpret_cast<PCRE2_SPTR>(subject.data());
  PCRE2_SIZE start = 0;
  for (unsigned found = 1; start <= subject.size(); ++found) {
    const int rc = pcre2_match(code, units, subject.size(), start, 0, session.Data(), session.Context());
    if (rc == PCRE2_ERROR_NOMATCH) return true;
    if (rc < 0) return false;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(session.Data());
    onMatch(ovector, pcre2_get_ovector_count(session.Data()));
    if (!global) return true;
    start = ovector[1] > ovector[0] ? ovector[1] : ovector[0] + 1;
    if (found % kMatchesBetweenClockChecks == 0 && std::chrono::steady_clock::now() > deadline) return false;
  }
  return true;
}

// One piece of a replacement text: a literal run, or the text of a group.
struct ReplacementPiece {
  std::string_view literal;
  std::uint32_t group = 0;
  bool isGroup = false;
};

// Splits a GBK replacement at its "$" references. "$" (0x24) and digits are
// never the second byte of a character, so a byte scan is exact.
std::vector<ReplacementPiece> ParseReplacement(std::string_view replacement, std::uint32_t captureCount) {
  std::vector<ReplacementPiece> pieces;
  std::size_t literalStart = 0;
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 0; i + 1 < replacement.size(); ++i) {
    if (replacement[i] != '$') continue;
    const char next = replacement[i + 1];
    std::size_t length = 2;
    ReplacementPiece piece{{}, 0, true};
    if (next == '$') {
      piece = {replacement.substr(i, 1), 0, false};
    } else if (next == '&') {
      piece.group = 0;
    } else if (isDigit(next)) {
      piece.group = static_cast<std::uint32_t>(next - '0');
      if (i + 2 < replacement.size() && isDigit(replacement[i + 2])) {
        const auto twoDigits = piece.group * 10 + static_cast<std::uint32_t>(replacement[i + 2] - '0');
        if (twoDigits >= 1 && twoDigits <= captureCount) piece.group = twoDigits, length = 3;
      }
    } else {
      continue;  // a "$" that starts no reference stays as it is
    }
    if (i > literalStart) pieces.push_back({replacement.substr(literalStart, i - literalStart), 0, false});
    pieces.push_back(piece);
    literalStart = i + length;
    i += length - 1;
  }
  if (literalStart < replacement.size()) pieces.push_back({replacement.substr(literalStart), 0, false});
  return pieces;
}

}  // namespace

RegexMatcher::RegexMatcher() = default;
RegexMatcher::~RegexMatcher() = default;
RegexMatcher::RegexMatcher(const RegexMatcher& other) = default;
RegexMatcher& RegexMatcher::operator=(const RegexMatcher& other) = default;

bool RegexMatcher::Create(std::string_view pattern, std::string_view subject, bool caseSensitive, bool multiline,
                          bool global, bool quoteTokens) {
  auto compiled = std::make_shared<Compiled>();
  compiled->pattern = quoteTokens ? ReplaceAll(pattern, QuoteToken(), "\"", true) : std::string(pattern);
  compiled->global = global;
  const std::u16string patternUnits = GbkToUtf16(compiled->pattern);
  // Non-UTF, no UCP and the built-in tables: \s, \d, \w and caseless matching
  // stay ASCII; newline LF keeps the dot off LF only.
  if (pcre2_compile_context* context = pcre2_compile_context_create(nullptr)) {
    pcre2_set_newline(context, PCRE2_NEWLINE_LF);
    const std::uint32_t options = (caseSensitive ? 0 : PCRE2_CASELESS) | (multiline ? PCRE2_MULTILINE : 0);
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(patternUnits.data()), patternUnits.size(), options,
                                   &error, &errorOffset, context);
    pcre2_compile_context_free(context);
  }
  if (compiled->code != nullptr) {
    pcre2_jit_compile(compiled->code, PCRE2_JIT_COMPLETE);  // where the JIT is missing, the interpreter runs
    pcre2_pattern_info(compiled->code, PCRE2_INFO_CAPTURECOUNT, &compiled->captureCount);
  }
  compiled_ = std::move(compiled);
  subject_ = std::string(subject);
  subjectUtf16_ = GbkToUtf16(subject_);
  matches_.reset();
  return compiled_->code != nullptr;
}

std::string RegexMatcher::GetPattern() const { return compiled_ ? compiled_->pattern : std::string(); }

std::string RegexMatcher::Replace(std::string_view replacement) const {
  if (!compiled_ || compiled_->code == nullptr) return subject_;
  const std::vector<ReplacementPiece> pieces = ParseReplacement(replacement, compiled_->captureCount);
  std::string result;
  result.reserve(subject_.size());
  UnitToByte bytes(subject_, subjectUtf16_);
  std::size_t copied = 0;  // the subject's bytes before this are in `result`
  const bool completed = ForEachMatch(compiled_->code, compiled_->global, subjectUtf16_,
                                      [&](const PCRE2_SIZE* ovector, std::uint32_t pairs) {
                                        const std::size_t start = bytes(ovector[0]);
                                        result.append(subject_, copied, start - copied);
                                        for (const ReplacementPiece& piece : pieces) {
                                          if (!piece.isGroup) {
                                            result.append(piece.literal);
                                          } else if (piece.group < pairs) {
                                            const auto [from, to] = GroupBytes(bytes, ovector, piece.group);
                                            if (from != kUnset) result.append(subject_, from, to - from);
                                          }
                                        }
                                        copied = bytes(ovector[1]);
                                      });
  if (!completed) return subject_;
  result.append(subject_, copied);
  return result;
}

const RegexMatcher::MatchList& RegexMatcher::Matches() const {
  if (!matches_) {
    auto list = std::make_shared<MatchList>();
    if (compiled_ && compiled_->code != nullptr) {
      UnitToByte bytes(subject_, subjectUtf16_);
      const bool completed = ForEachMatch(compiled_->code, compiled_->global, subjectUtf16_,
                                          [&](const PCRE2_SIZE* ovector, std::uint32_t pairs) {
                                            Match match;
                                            match.start = bytes(ovector[0]);
                                            for (std::uint32_t k = 1; k <= compiled_->captureCount && k < pairs; ++k)
                                              match.groups.push_back(GroupBytes(bytes, ovector, k));
                                            match.end = bytes(ovector[1]);
                                            list->push_back(std::move(match));
                                          });
      if (!completed) list->clear();
    }
    matches_ = std::move(list);
  }
  return *matches_;
}

int RegexMatcher::MatchCount() const { return static_cast<int>(Matches().size()); }

std::string RegexMatcher::MatchText(int n, int* position) const {
  const MatchList& matches = Matches();
  if (position != nullptr) *position = -1;
  if (n < 1 || static_cast<std::size_t>(n) > matches.size()) return {};
  const Match& match = matches[n - 1];
  if (position != nullptr) *position = static_cast<int>(match.start);
  return subject_.substr(match.start, match.end - match.start);
}

std::string RegexMatcher::SubMatchText(int n, int k, int* position) const {
  const MatchList& matches = Matches();
  if (position != nullptr) *position = -1;
  if (n < 1 || static_cast<std::size_t>(n) > matches.size()) return {};
  const Match& match = matches[n - 1];
  if (k < 1 || static_cast<std::size_t>(k) > match.groups.size()) return {};
  const auto [from, to] = match.groups[k - 1];
  if (from == kUnset) return {};
  std::string text = subject_.substr(from, to - from);
  // Searched from the match's start, so a group whose text also occurs earlier
  // inside the match reports that earlier place.
  if (position != nullptr) {
    const int found = FindText(subject_, text, static_cast<int>(match.start) + 1, true);
    *position = found < 0 ? -1 : found - 1;
  }
  return text;
}

int RegexMatcher::SubMatchCount() const {
  const MatchList& matches = Matches();
  return matches.empty() ? 0 : static_cast<int>(matches.front().groups.size());
}

std::string RemoveAllMatches(std::string_view pattern, std::string_view text) {
  RegexMatcher matcher;
  matcher.Create(pattern, text);
  return matcher.Replace("");
}

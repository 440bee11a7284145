// Regular expressions over GBK texts. The pattern and the subject are matched
// as UTF-16 (converted losslessly, see gbk_codec.h), so a dot or a class always
// takes a whole Chinese character and never half of one.
//
// Pattern language: literals, ".", classes, \s (space, TAB, LF, VT, FF, CR),
// \d (ASCII digits), \w (ASCII letters, digits, "_"), their negations, \n, \r,
// greedy and lazy quantifiers, alternation, capturing groups, ^ and $. The dot
// matches CR but never LF. Ignore-case folds ASCII letters only.
//
// Every user creates, uses and destroys its own instance. A pattern the engine
// refuses, or a search that hits the engine's limits (backtracking, memory, or
// a time budget that grows with the subject), leaves Replace returning the
// subject unchanged and MatchCount 0.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RegexMatcher {
 public:
  RegexMatcher();
  ~RegexMatcher();
  RegexMatcher(const RegexMatcher& other);  // shares the compiled pattern
  RegexMatcher& operator=(const RegexMatcher& other);

  // Compiles `pattern` with the options and searches `subject`. True when the
  // search ran (also with no match); false when the pattern was refused. With
  // `quoteTokens` every "#引号" in the pattern stands for a double quote.
  bool Create(std::string_view pattern, std::string_view subject, bool caseSensitive = false, bool multiline = true,
              bool global = true, bool quoteTokens = false);

  // The pattern as compiled (after quote tokens were replaced); "" before Create.
  std::string GetPattern() const;

  // The subject with the matches (every one when global) replaced. In the
  // replacement "$n" stands for group n (two digits count as one number when
  // that group exists), "$&" and "$0" for the whole match, "$$" for "$"; a
  // group that does not exist or took no part gives "", and any other "$"
  // stays. Bytes outside the matches come back exactly as they were. The
  // subject unchanged when there is no pattern or the engine failed.
  std::string Replace(std::string_view replacement = "") const;

  int MatchCount() const;

  // Text of match n (from 1); "" out of range. `position` receives the match's
  // 0-based byte position in the GBK subject, or -1.
  std::string MatchText(int n, int* position = nullptr) const;

  // Text of group k (from 1) of match n (from 1); "" when out of range or when
  // the group took no part. `position` as for MatchText, found by searching the
  // group's text (exact case) from the start of its match, so an equal text
  // earlier inside the match is reported in its place.
  std::string SubMatchText(int n, int k, int* position = nullptr) const;

  // Number of groups of the first match; 0 when there is none.
  int SubMatchCount() const;

 private:
  struct Compiled;
  struct Match;
  using MatchList = std::vector<Match>;

  // The matches of the last Create, searched on first use and then kept.
  const MatchList& Matches() const;

  std::shared_ptr<const Compiled> compiled_;
  std::string subject_;
  std::u16string subjectUtf16_;
  mutable std::shared_ptr<const MatchList> matches_;
};

// `text` with every match of `pattern` removed, the options at their defaults
// (ASCII case ignored); `text` unchanged when the engine fails.
std::string RemoveAllMatches(std::string_view pattern, std::string_view text);

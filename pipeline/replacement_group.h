// Consecutive entries of a replacement table applied together, with the result
// of applying them one after the other.
//
// A character that occurs in no find text of the group can never be part of a
// match: it is a wall. When the entries hold no lone lead byte, a replacement
// keeps the characters around it as they were, so the walls stay in place and
// every entry acts on each stretch between walls on its own.
// The group then takes one pass over the text, copies the walls and applies the
// entries to each stretch, which on real text is short: a character or a word.
// A stretch of one character has its result worked out when the group is made.
// Where a lone lead byte of the text stands right before a stretch that changes,
// it could pair up with what the entries write, and the group takes the plain
// way instead, entry after entry.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pipeline/replacement_entry.h"

class ReplacementGroup {
 public:
  static constexpr std::size_t kMaxEntries = 64;

  // Whether `entry` may join a group that works stretch by stretch: a find text
  // and a replacement without a lone lead byte, and a find text that is not empty.
  static bool CanShareStretches(const ReplacementEntry& entry);

  // Entries that work stretch by stretch (at most kMaxEntries, each accepted by
  // CanShareStretches), or else entries applied the plain way.
  ReplacementGroup(std::vector<ReplacementEntry> entries, bool byStretches);

  // `text` with every entry applied in order; `spare` is a second buffer whose
  // storage is reused. Returns whether anything was replaced.
  bool Apply(std::string& text, std::string& spare) const;

 private:
  enum class Outcome { kUnchanged, kChanged, kLoneLeadByte };
  Outcome ApplyByStretches(std::string_view text, std::string& out) const;
  // Where the next stretch at or after `i` starts (a character boundary), or
  // `size`; notes where each lone lead byte passed over ends.
  std::size_t NextStretch(const unsigned char* bytes, std::size_t size, std::size_t i,
                          std::size_t& afterLoneLead) const;
  std::size_t StretchEnd(const unsigned char* bytes, std::size_t size, std::size_t start) const;
  bool ApplyToStretch(std::string_view stretch, std::string& result, std::string& spare) const;
  std::uint64_t EntriesThatMayOccur(std::string_view stretch) const;
  // Characters by code: a one-byte character's byte, or lead << 8 | trail.
  bool IsFindCharacter(unsigned code) const;
  // What a find character becomes when it stands alone; nullptr when it stays.
  const std::string* AloneResult(unsigned code) const;

  std::vector<ReplacementEntry> entries_;
  bool byStretches_;
  // One-byte characters: 0 for a wall, 1 for a find character that stays alone,
  // k >= 2 for one that becomes oneByteAloneResults_[k - 2].
  std::array<std::uint8_t, 256> oneByteKinds_{};
  std::vector<std::string> oneByteAloneResults_;
  // Two-byte characters: a bit per code for the find characters, and the ones
  // that change alone in code order.
  std::vector<std::uint64_t> twoByteFindCharacters_;
  std::vector<std::pair<unsigned, std::string>> twoByteAloneResults_;
  // Characters whose result alone grows too large to keep (entries that write
  // their own find text again and again): worked out where they occur.
  std::vector<unsigned> aloneOnDemand_;
  // Entries whose find text is one byte, by that byte, and the others by a hash
  // of their last two bytes, every case of a foldable letter included.
  std::array<std::uint64_t, 256> byOnlyByte_{};
  std::array<std::uint64_t, 1024> byLastTwoBytes_{};
};

// Stand-ins for the characters GBK lacks.
//
// A UTF-8 page turned into GBK loses every character GBK has no code for. For
// a page whose text is to be saved, each distinct such character gets a code of
// GBK's user-defined areas instead (a stand-in), and the table remembers what
// it stands for. A stand-in is an ordinary double-byte character to cutting
// and cleaning; when the text is saved it becomes "?" again, or, in a file that
// can hold it, the character itself.
//
// Stand-ins are taken in order from 0xAAA1–0xAFFE, 0xF8A1–0xFEFE and
// 0xA140–0xA7A0 (the first two have no trail byte in the ASCII range), leaving
// out every code the codec defines, so that no character of a page can convert
// to a stand-in. Past the last one, a character GBK lacks is "?".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class StandInTable {
 public:
  // How many stand-ins one table can give out.
  static std::size_t Capacity();

  // The stand-in of `character` (lead byte << 8 | trail byte): the one it
  // already has, or the next free one. Nothing when every stand-in is taken.
  std::optional<std::uint16_t> StandInFor(char32_t character);

  // The character that the two bytes stand for; nothing when they are no
  // stand-in this table gave out.
  std::optional<char32_t> CharacterOf(unsigned char lead, unsigned char trail) const;

  bool empty() const { return characters_.empty(); }
  std::size_t size() const { return characters_.size(); }

 private:
  std::unordered_map<char32_t, std::uint16_t> standIns_;
  std::vector<char32_t> characters_;  // the character of the i-th stand-in given out
};

// A GBK text with each stand-in of `table` replaced by `mark` (GBK), and how
// many stand-ins it held. Only whole characters are compared, so a stand-in's
// bytes are never taken from two neighbouring characters.
struct StandInsReplaced {
  std::string text;
  std::int64_t count = 0;
};
StandInsReplaced ReplaceStandIns(std::string_view gbk, const StandInTable& table, std::string_view mark);

// A GBK text as UTF-8 (as GbkToUtf8 gives it), each stand-in of `table` as the
// character it stands for.
std::string GbkToUtf8(std::string_view gbk, const StandInTable& table);

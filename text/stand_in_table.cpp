#include "text/stand_in_table.h"

#include "text/gbk_codec.h"
#include "text/gbk_text.h"

namespace {

// The stand-in codes in the order they are given out, and the place of each
// code in that order (-1: not a stand-in code).
struct StandInCodes {
  std::vector<std::uint16_t> codes;
  // Indexed by lead << 8 | trail; the three areas hold at most 1,894 codes, so an int16 index
  // suffices.
  std::vector<std::int16_t> indexOf = std::vector<std::int16_t>(0x10000, -1);

  StandInCodes() {
    struct Area {
      int firstLead, lastLead, firstTrail, lastTrail;
    };
    constexpr Area kAreas[] = {{0xAA, 0xAF, 0xA1, 0xFE}, {0xF8, 0xFE, 0xA1, 0xFE}, {0xA1, 0xA7, 0x40, 0xA0}};
    for (const Area& area : kAreas) {
      for (int lead = area.firstLead; lead <= area.lastLead; ++lead) {
        for (int trail = area.firstTrail; trail <= area.lastTrail; ++trail) {
          const auto leadByte = static_cast<unsigned char>(lead);
          const auto trailByte = static_cast<unsigned char>(trail);
          // In the third area 0x7F is no trail byte, so it is skipped.
          if (!IsGbkTrailByte(trailByte) || IsDefinedGbkPair(leadByte, trailByte)) continue;
          const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
          indexOf[code] = static_cast<std::int16_t>(codes.size());
          codes.push_back(code);
        }
      }
    }
  }
};

const StandInCodes& Codes() {
  static const StandInCodes codes;
  return codes;
}

// Calls `text(piece)` for each run of the text without a stand-in and
// `standIn(character)` for each stand-in, in order.
template <typename OnText, typename OnStandIn>
void WalkStandIns(std::string_view gbk, const StandInTable& table, OnText&& text, OnStandIn&& standIn) {
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < gbk.size();) {
    const std::size_t length = CharLengthAt(gbk, i);
    const std::optional<char32_t> character =
        length == 2 ? table.CharacterOf(static_cast<unsigned char>(gbk[i]), static_cast<unsigned char>(gbk[i + 1]))
                    : std::nullopt;
    if (character) {
      text(gbk.substr(runStart, i - runStart));
      standIn(*character);
      runStart = i + length;
    }
    i += length;
  }
  text(gbk.substr(runStart));
}

}  // namespace

std::size_t StandInTable::Capacity() { return Codes().codes.size(); }

std::optional<std::uint16_t> StandInTable::StandInFor(char32_t character) {
  if (const auto found = standIns_.find(character); found != standIns_.end()) return found->second;
  const std::vector<std::uint16_t>& codes = Codes().codes;
  if (characters_.size() == codes.size()) return std::nullopt;
  const std::uint16_t code = codes[characters_.size()];
  standIns_.emplace(character, code);
  characters_.push_back(character);
  return code;
}

std::optional<char32_t> StandInTable::CharacterOf(unsigned char lead, unsigned char trail) const {
  const std::int16_t index = Codes().indexOf[lead << 8 | trail];
  if (index < 0 || static_cast<std::size_t>(index) >= characters_.size()) return std::nullopt;
  return characters_[static_cast<std::size_t>(index)];
}

StandInsReplaced ReplaceStandIns(std::string_view gbk, const StandInTable& table, std::string_view mark) {
  StandInsReplaced replaced;
  if (table.empty()) {
    replaced.text = gbk;
    return replaced;
  }
  replaced.text.reserve(gbk.size());
  WalkStandIns(
      gbk, table, [&](std::string_view piece) { replaced.text += piece; },
      [&](char32_t) {
        replaced.text += mark;
        ++replaced.count;
      });
  return replaced;
}

std::string GbkToUtf8(std::string_view gbk, const StandInTable& table) {
  // Plain runs are converted with the default "?" for stray bytes.
  if (table.empty()) return GbkToUtf8(gbk);
  std::string utf8;
  utf8.reserve(gbk.size() * 3 / 2);
  WalkStandIns(
      gbk, table, [&](std::string_view piece) { utf8 += GbkToUtf8(piece); },
      [&](char32_t character) { AppendUtf8(utf8, character); });
  return utf8;
}

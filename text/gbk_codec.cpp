#include "text/gbk_codec.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "text/gbk_text.h"
#include "text/stand_in_table.h"
#include "text/system_code_page.h"

namespace {

constexpr char16_t kNone = 0;             // no character: the bytes travel escaped
constexpr char16_t kEscapeBase = 0xDC00;  // U+DC00 + byte carries one byte unchanged

// Both directions of code page 936, read once from the system's converter. A
// two-byte character counts as defined only when the converter decodes it and
// encodes the result back to the same two bytes, so decoding then encoding is
// the identity by construction.
struct CodePage {
  std::vector<char16_t> pairToUnit = std::vector<char16_t>(0x10000, kNone);       // lead << 8 | trail
  std::vector<std::uint16_t> unitToGbk = std::vector<std::uint16_t>(0x10000, 0);  // 0: GBK lacks it
  std::array<char16_t, 256> byteToUnit{};                                         // one-byte characters

  CodePage() {
    for (int b = 0; b < 0x80; ++b) {
      byteToUnit[b] = static_cast<char16_t>(b);
      unitToGbk[b] = static_cast<std::uint16_t>(b);
    }
    const SystemCodePage936 system;
    if (!system.Available()) return;
    for (int b = 0x80; b < 0x100; ++b) {
      const unsigned char bytes[1] = {static_cast<unsigned char>(b)};
      const char16_t unit = system.RoundTrip(bytes, 1);
      byteToUnit[b] = unit;
      if (unit != kNone) unitToGbk[unit] = static_cast<std::uint16_t>(b);
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        if (!IsGbkTrailByte(static_cast<unsigned char>(trail))) continue;
        const unsigned char bytes[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
        const char16_t unit = system.RoundTrip(bytes, 2);
        if (unit == kNone) continue;
        pairToUnit[lead << 8 | trail] = unit;
        unitToGbk[unit] = static_cast<std::uint16_t>(lead << 8 | trail);
      }
    }
  }
};

const CodePage& Gbk() {
  static const CodePage codePage;
  return codePage;
}

void AppendGbkCode(std::string& out, std::uint16_t code) {
  if (code >= 0x100) out.push_back(static_cast<char>(code >> 8));
  out.push_back(static_cast<char>(code & 0xFF));
}

// False, appending nothing, when GBK lacks the character.
bool AppendGbkOf(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
    return true;
  }
  const std::uint16_t gbk = codePoint < 0x10000 ? Gbk().unitToGbk[codePoint] : 0;
  if (gbk == 0) return false;
  AppendGbkCode(out, gbk);
  return true;
}

// Calls `emit(unit)` for every character of a GBK text, with
// kEscapeBase + byte for a byte that belongs to no defined character.
template <typename Emit>
void DecodeGbk(std::string_view gbk, Emit&& emit) {
  const CodePage& cp = Gbk();
  const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.data());
  const std::size_t size = gbk.size();
  for (std::size_t i = 0; i < size;) {
    const unsigned char b = bytes[i];
    if (b < 0x80) {
      emit(static_cast<char16_t>(b));
      ++i;
    } else if (IsGbkLeadByte(b) && i + 1 < size && IsGbkTrailByte(bytes[i + 1])) {
      const char16_t unit = cp.pairToUnit[b << 8 | bytes[i + 1]];
      if (unit != kNone) {
        emit(unit);
      } else {  // an undefined pair: both bytes travel escaped
        emit(static_cast<char16_t>(kEscapeBase + b));
        emit(static_cast<char16_t>(kEscapeBase + bytes[i + 1]));
      }
      i += 2;
    } else {
      const char16_t unit = cp.byteToUnit[b];
      emit(unit != kNone ? unit : static_cast<char16_t>(kEscapeBase + b));
      ++i;
    }
  }
}

}  // namespace

std::u16string GbkToUtf16(std::string_view gbk) {
  std::u16string out;
  out.reserve(gbk.size());
  DecodeGbk(gbk, [&](char16_t unit) { out.push_back(unit); });
  return out;
}

bool IsDefinedGbkPair(unsigned char lead, unsigned char trail) { return Gbk().pairToUnit[lead << 8 | trail] != kNone; }

std::string Utf16ToGbk(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 2);
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (unit >= kEscapeBase && unit <= kEscapeBase + 0xFF) {
      out.push_back(static_cast<char>(unit - kEscapeBase));
    } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
               utf16[i + 1] <= 0xDFFF) {
      out.push_back('?');  // a character beyond the BMP: GBK has none
      ++i;
    } else if (!AppendGbkOf(out, unit)) {
      out.push_back('?');
    }
  }
  return out;
}

namespace {

// A UTF-8 page as GBK, with `lacking(out, codePoint)` appending what stands for
// a character GBK lacks.
template <typename OnLacking>
std::string Utf8ToGbkWith(std::string_view utf8, OnLacking&& lacking) {
  utf8 = UpToFirstNul(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      out.push_back(utf8[i]);
      ++i;
      continue;
    }
    const Utf8Character character = Utf8CharacterAt(utf8, i);
    if (character.length == 0) {
      out.push_back('?');  // one "?" per byte that begins no valid sequence
      ++i;
      continue;
    }
    if (!AppendGbkOf(out, character.codePoint)) lacking(out, character.codePoint);
    i += character.length;
  }
  return out;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
  return Utf8ToGbkWith(utf8, [](std::string& out, char32_t) { out.push_back('?'); });
}

std::string Utf8ToGbk(std::string_view utf8, StandInTable& standIns) {
  return Utf8ToGbkWith(utf8, [&standIns](std::string& out, char32_t codePoint) {
    const std::optional<std::uint16_t> standIn = standIns.StandInFor(codePoint);
    if (standIn) {
      AppendGbkCode(out, *standIn);
    } else {
      out.push_back('?');
    }
  });
}

std::string GbkToUtf8(std::string_view gbk, char invalidByteReplacement) {
  std::string out;
  out.reserve(gbk.size() * 3 / 2);
  DecodeGbk(gbk, [&](char16_t unit) {
    if (unit >= kEscapeBase && unit <= kEscapeBase + 0xFF) {
      out.push_back(invalidByteReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  });
  return out;
}

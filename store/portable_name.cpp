/*
 * Applies the portable-name rule byte by byte to UTF-8. Every refused byte is ASCII, so multibyte
 * characters pass untouched, and case folding goes through QString.
 */
#include "store/portable_name.h"

#include <QString>
#include <array>

#include "text/ascii.h"

namespace {

bool IsRefusedCharacter(char c) {
  return static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

}  // namespace

std::string PortableCharacters(std::string_view name) {
  std::string portable(name);
  for (char& c : portable) {
    if (IsRefusedCharacter(c)) c = '_';
  }
  return portable;
}

bool IsDeviceName(std::string_view name) {
  // The stem ends at the first dot and loses its trailing spaces, so both "con.tar.gz" and "CON
  // .txt" give "con".
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  const std::string lowered = AsciiLowered(stem);
  constexpr std::array<std::string_view, 4> kDevices = {"con", "prn", "aux", "nul"};
  for (const std::string_view device : kDevices) {
    if (lowered == device) return true;
  }
  // Only one digit from 1 to 9 may follow COM or LPT, so "com0" and "com10" are not devices.
  const bool numbered = lowered.size() == 4 && lowered[3] >= '1' && lowered[3] <= '9';
  return numbered && (lowered.starts_with("com") || lowered.starts_with("lpt"));
}

std::string PortableName(std::string_view name) {
  std::string portable = PortableCharacters(name);
  // Walks from the end, replacing each dot or space until it meets another character, so "a. ."
  // becomes "a___".
  for (auto end = portable.rbegin(); end != portable.rend() && (*end == '.' || *end == ' '); ++end) *end = '_';
  return IsDeviceName(portable) ? "_" + portable : portable;
}

std::string CaseFoldedName(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toCaseFolded().toStdString();
}

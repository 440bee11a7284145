#include <windows.h>

#include "text/system_code_page.h"

namespace {

constexpr UINT kCodePage = 936;

// Windows gives the pairs of the user-defined areas private-use characters;
// glibc leaves them undefined. Undefined on both, their bytes travel escaped
// (losslessly), so a text converts to the same bytes on both systems.
bool IsPrivateUse(char16_t unit) { return unit >= 0xE000 && unit <= 0xF8FF; }

}  // namespace

struct SystemCodePage936::Converters {};

SystemCodePage936::SystemCodePage936() : converters_(std::make_unique<Converters>()) {}

SystemCodePage936::~SystemCodePage936() = default;

bool SystemCodePage936::Available() const { return IsValidCodePage(kCodePage) != 0; }

char16_t SystemCodePage936::RoundTrip(const unsigned char* bytes, std::size_t length) const {
  wchar_t units[4];
  const int decoded = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes),
                                          static_cast<int>(length), units, 4);
  if (decoded != 1) return 0;
  const auto unit = static_cast<char16_t>(units[0]);
  if (unit < 0x80 || (unit >= 0xD800 && unit <= 0xDFFF) || IsPrivateUse(unit)) return 0;
  char back[4];
  BOOL usedDefault = FALSE;
  // No best fit: a character that only resembles one of the code page is no round trip.
  const int encoded =
      WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, units, 1, back, sizeof back, nullptr, &usedDefault);
  if (usedDefault || encoded != static_cast<int>(length)) return 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (static_cast<unsigned char>(back[i]) != bytes[i]) return 0;
  }
  return unit;
}

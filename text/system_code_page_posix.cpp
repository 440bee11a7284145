/*
 * Implements the code-page probe with two glibc iconv descriptors, one decoding GBK to UTF-16LE
 * and one encoding back. They are opened with the object and closed with it. RoundTrip resets each
 * descriptor and decodes the given bytes. It accepts the result only if it is exactly one unit
 * that encodes back to the very same bytes.
 */
#include <iconv.h>

#include "text/system_code_page.h"

// "GBK" is the same glibc module as "CP936"; "UTF-16LE", since plain "UTF-16"
// writes a byte-order mark.
struct SystemCodePage936::Converters {
  iconv_t decoder = iconv_open("UTF-16LE", "GBK");
  iconv_t encoder = iconv_open("GBK", "UTF-16LE");

  ~Converters() {
    if (decoder != kNoConverter) iconv_close(decoder);
    if (encoder != kNoConverter) iconv_close(encoder);
  }

  // iconv_open returns (iconv_t)-1 on failure; Available compares both descriptors with it.
  static inline const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
};

SystemCodePage936::SystemCodePage936() : converters_(std::make_unique<Converters>()) {}

SystemCodePage936::~SystemCodePage936() = default;

bool SystemCodePage936::Available() const {
  return converters_->decoder != Converters::kNoConverter && converters_->encoder != Converters::kNoConverter;
}

char16_t SystemCodePage936::RoundTrip(const unsigned char* bytes, std::size_t length) const {
  char16_t units[4];
  char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));
  std::size_t inLeft = length;
  char* out = reinterpret_cast<char*>(units);
  std::size_t outLeft = sizeof units;
  // Resetting clears any shift state left by an earlier call, so each probe starts fresh.
  iconv(converters_->decoder, nullptr, nullptr, nullptr, nullptr);
  // Rejects a failed or partial conversion and any output other than exactly one 2-byte unit.
  if (iconv(converters_->decoder, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
      sizeof units - outLeft != 2)
    return 0;
  const char16_t unit = units[0];
  if (unit < 0x80 || (unit >= 0xD800 && unit <= 0xDFFF)) return 0;
  unsigned char back[4];
  in = reinterpret_cast<char*>(units);
  inLeft = 2;
  out = reinterpret_cast<char*>(back);
  outLeft = sizeof back;
  iconv(converters_->encoder, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converters_->encoder, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ||
      sizeof back - outLeft != length)
    return 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (back[i] != bytes[i]) return 0;
  }
  return unit;
}

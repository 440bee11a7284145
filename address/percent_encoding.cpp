/*
 * Percent-encodes each byte outside 0x21 to 0x7E (space, controls, DEL, bytes beyond ASCII) as
 * "%XX"; every other byte stays.
 */
#include "address/percent_encoding.h"

#include "text/ascii.h"

void AppendPercentEncoded(std::string& out, unsigned char byte) {
  out += '%';
  AppendHexByte(out, byte, HexCase::kUpper);
}

std::string PercentEncodedUnsafeBytes(std::string_view address) {
  std::string encoded;
  encoded.reserve(address.size());
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7F) {
      encoded.push_back(c);
    } else {
      AppendPercentEncoded(encoded, byte);
    }
  }
  return encoded;
}

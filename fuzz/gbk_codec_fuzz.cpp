// GBK -> UTF-16 -> GBK is the identity for every byte string, a page converted
// with stand-ins becomes the plain conversion once each stand-in is "?", and
// the other conversions end on any input.
#include "fuzz/fuzz_input.h"
#include "text/gbk_codec.h"
#include "text/stand_in_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FUZZ_ASSERT(Utf16ToGbk(GbkToUtf16(bytes)) == bytes);
  const std::string fromUtf8 = Utf8ToGbk(bytes);
  FUZZ_ASSERT(fromUtf8.find('\0') == std::string::npos);
  FUZZ_ASSERT(fromUtf8.size() <= 2 * bytes.size());
  StandInTable standIns;
  const std::string withStandIns = Utf8ToGbk(bytes, standIns);
  FUZZ_ASSERT(ReplaceStandIns(withStandIns, standIns, "?").text == fromUtf8);
  FUZZ_ASSERT(GbkToUtf8(withStandIns, standIns).size() <= bytes.size());
  const std::string asUtf8 = GbkToUtf8(bytes, '_');
  FUZZ_ASSERT(asUtf8.size() <= 3 * bytes.size());
  return 0;
}

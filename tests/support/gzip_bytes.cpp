#include "tests/support/gzip_bytes.h"

#include <httplib.h>

std::string GzipBytes(std::string_view data) {
  // The HTTP library's own gzip writer spares the tests a direct zlib dependency.
  httplib::detail::gzip_compressor compressor;
  std::string compressed;
  compressor.compress(data.data(), data.size(), true, [&compressed](const char* bytes, std::size_t length) {
    compressed.append(bytes, length);
    return true;
  });
  return compressed;
}

// Code page 936 as the operating system's own converter reads it, asked one
// character at a time: glibc's iconv on Debian, MultiByteToWideChar and
// WideCharToMultiByte on Windows. The codec reads it once into its tables.
#pragma once

#include <cstddef>
#include <memory>

class SystemCodePage936 {
 public:
  SystemCodePage936();
  ~SystemCodePage936();
  SystemCodePage936(const SystemCodePage936&) = delete;
  SystemCodePage936& operator=(const SystemCodePage936&) = delete;

  // Whether the system has the code page at all.
  bool Available() const;

  // The one UTF-16 unit that `bytes` (one or two of them) decode to, when
  // encoding that unit gives the same bytes back; 0 otherwise, and 0 for a
  // unit below 0x80 or a surrogate, which must stay escapes. Both systems give
  // the same unit for every character GBK holds: Windows maps 2,149 pairs of
  // the user-defined areas to private-use characters that glibc leaves
  // undefined, and those count as undefined on both.
  char16_t RoundTrip(const unsigned char* bytes, std::size_t length) const;

 private:
  struct Converters;
  std::unique_ptr<Converters> converters_;
};

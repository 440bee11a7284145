// Splits a fuzzer's byte string into the pieces a target needs: texts separated
// by a 0x00 byte (so no text holds a NUL, as the program's texts never do) and
// option flags from the first byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FuzzInput {
  std::uint8_t flags = 0;
  std::vector<std::string> texts;

  FuzzInput(const std::uint8_t* data, std::size_t size, std::size_t textCount) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    if (!rest.empty()) {
      flags = static_cast<std::uint8_t>(rest[0]);
      rest.remove_prefix(1);
    }
    for (std::size_t i = 0; i < textCount; ++i) {
      const std::size_t nul = i + 1 < textCount ? rest.find('\0') : std::string_view::npos;
      texts.emplace_back(rest.substr(0, nul));
      if (i + 1 < textCount) {
        rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
      }
    }
    // The last text may still hold NULs: a text ends at its first one.
    texts.back() = texts.back().substr(0, texts.back().find('\0'));
  }

  bool Flag(int bit) const { return (flags >> bit) & 1; }
};

// Aborts with a message when a property does not hold, so libFuzzer keeps the input.
#define FUZZ_ASSERT(condition)                                                             \
  do {                                                                                     \
    if (!(condition)) {                                                                    \
      __builtin_printf("property violated: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      __builtin_trap();                                                                    \
    }                                                                                      \
  } while (0)

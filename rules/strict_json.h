// What JSON forbids and Qt's JSON reader lets through: a key given twice in
// one object (the reader keeps the later value) and a raw control character
// inside a string. Looked for in a text the reader has accepted.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct StrictJsonFault {
  enum class Kind { duplicateKey, controlCharacter };
  Kind kind = Kind::duplicateKey;
  std::size_t offset = 0;  // of the key's opening quote, or of the character
  std::string key;         // the duplicated key (UTF-8)
};

// The first fault of `json` (valid JSON otherwise), in one pass over it.
std::optional<StrictJsonFault> FindStrictJsonFault(std::string_view json);

// Test helper: GBK bytes of a UTF-8 literal, so expectations read as Chinese.
#pragma once

#include <string>
#include <string_view>

#include "text/gbk_codec.h"

inline std::string Gbk(std::string_view utf8) { return Utf8ToGbk(utf8); }

// Percent-encoding: a byte as "%" and two upper-case hex digits.
#pragma once

#include <string>
#include <string_view>

void AppendPercentEncoded(std::string& out, unsigned char byte);

// `address` with each byte a request line cannot hold raw (space, control
// bytes, bytes beyond ASCII) percent-encoded; every other byte as it is.
std::string PercentEncodedUnsafeBytes(std::string_view address);

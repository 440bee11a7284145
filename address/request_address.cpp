#include "address/request_address.h"

#include <cstdint>

#include "address/percent_encoding.h"
#include "text/ascii.h"
#include "text/gbk_codec.h"
#include "text/utf8.h"

namespace {

// The named references an address may hold; any other name stays as written.
constexpr std::pair<std::string_view, std::string_view> kNamedReferences[] = {
    {"amp", "&"}, {"quot", "\""}, {"apos", "'"}, {"lt", "<"}, {"gt", ">"}, {"nbsp", "\xC2\xA0"},
};

// The character of a numeric reference's digits ("#20013", "#x4E2D"); U+FFFD
// for one that names no character, nothing when the digits are not a number.
bool AppendNumericReference(std::string& out, std::string_view digits) {
  const bool hex = digits.size() > 1 && (digits[1] == 'x' || digits[1] == 'X');
  digits.remove_prefix(hex ? 2 : 1);
  if (digits.empty()) return false;
  std::uint32_t value = 0;
  for (const char c : digits) {
    const int digit = hex ? HexDigitValue(c) : (IsAsciiDigit(c) ? c - '0' : -1);
    if (digit < 0) return false;
    value = value > 0x10FFFF ? value : value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
  }
  const bool character = value != 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
  AppendUtf8(out, character ? static_cast<char32_t>(value) : U'\uFFFD');
  return true;
}

// `utf8` with its character references ("&name;", "&#digits;", "&#xhex;")
// decoded.
std::string WithReferencesDecoded(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const std::size_t end = utf8[i] == '&' ? utf8.find(';', i) : std::string_view::npos;
    // A reference is short: a ';' far away ends no reference of this one.
    if (end == std::string_view::npos || end - i > 12) {
      out += utf8[i];
      continue;
    }
    const std::string_view name = utf8.substr(i + 1, end - i - 1);
    bool decoded = !name.empty() && name.front() == '#' && AppendNumericReference(out, name);
    for (const auto& [named, text] : kNamedReferences) {
      if (!decoded && name == named) {
        out += text;
        decoded = true;
      }
    }
    if (decoded) {
      i = end;
    } else {
      out += utf8[i];
    }
  }
  return out;
}

// `bytes` with what a request line cannot hold raw percent-encoded.
void AppendRequestBytes(std::string& out, std::string_view bytes, bool query) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F || c == '"' || c == '<' || c == '>' || (query && c == '\'')) {
      AppendPercentEncoded(out, byte);
    } else {
      out += c;
    }
  }
}

}  // namespace

std::string RequestAddress(std::string_view linkGbk, LinkCharset charset) {
  // A byte that is no GBK character becomes "_", never a "?" that would start a query.
  const std::string address = WithReferencesDecoded(GbkToUtf8(linkGbk, '_'));
  // The query runs from the first "?" to the fragment; a "?" inside the
  // fragment starts none.
  const std::size_t fragment = address.find('#');
  const std::size_t query = address.substr(0, fragment).find('?');
  const std::size_t queryEnd = fragment == std::string::npos ? address.size() : fragment;
  std::string request;
  request.reserve(address.size() * 3);
  if (query == std::string::npos) {
    AppendRequestBytes(request, address.substr(0, queryEnd), false);
  } else {
    AppendRequestBytes(request, address.substr(0, query), false);
    const std::string_view queryText = std::string_view(address).substr(query, queryEnd - query);
    AppendRequestBytes(request, charset == LinkCharset::utf8 ? std::string(queryText) : Utf8ToGbk(queryText), true);
  }
  if (fragment != std::string::npos) AppendRequestBytes(request, address.substr(fragment), false);
  return request;
}

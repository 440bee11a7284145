#include "suggest/address_shape.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string AddressShape(std::string_view address) {
  std::string shape;
  shape.reserve(address.size());
  for (std::size_t i = 0; i < address.size(); ++i) {
    if (!IsDigit(address[i])) {
      shape += address[i];
    } else if (i == 0 || !IsDigit(address[i - 1])) {
      shape += '#';
    }
  }
  return shape;
}

std::string_view AddressPath(std::string_view address) {
  std::size_t hostBegin = std::string_view::npos;
  if (const std::size_t scheme = address.find("://"); scheme != std::string_view::npos) {
    hostBegin = scheme + 3;
  } else if (address.substr(0, 2) == "//") {
    hostBegin = 2;
  }
  if (hostBegin == std::string_view::npos) return address;
  const std::size_t path = address.find('/', hostBegin);
  return path == std::string_view::npos ? std::string_view() : address.substr(path);
}

TextList ShapeFixedParts(std::string_view shape) {
  TextList parts;
  std::string_view path = AddressPath(shape);
  while (!path.empty()) {
    const std::size_t digits = path.find('#');
    if (digits != 0) parts.emplace_back(path.substr(0, digits));
    if (digits == std::string_view::npos) break;
    path.remove_prefix(digits + 1);
  }
  return parts;
}

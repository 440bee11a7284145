/*
 * Reduces addresses to shapes so that links of one kind can be told apart from others: digit runs
 * and mixed letter-digit ids become "#", and runs of joined words become "*". AddressPath and
 * AddressHost split an absolute address at its host. LinkShape uses them to shape only the path of
 * links on the listing's own host. MergeVaryingSegments then folds shapes that differ in one named
 * path segment into a single "*" shape, and ShapeFixedParts lists the literal pieces a shape keeps
 * between its wildcards.
 */
#include "suggest/address_shape.h"

#include <algorithm>
#include <vector>

#include "text/ascii.h"

namespace {

// A mixed letter-and-digit token shorter than this keeps its letters, as "ab12" gives "ab#";
// kLongestWord bounds the letter prefix that IsWordAndNumber lets stay.
constexpr std::size_t kShortestId = 5;
constexpr std::size_t kLongestWord = 5;
// Paths of more segments are not merged: no real address has so many, and the
// cost of trying each segment grows with their number.
constexpr std::size_t kMostSegments = 16;

// Splits at every "/" and keeps empty segments: "/a/b" gives "", "a", "b", and an empty path gives
// one empty segment.
std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> segments;
  for (std::size_t from = 0;;) {
    const std::size_t slash = path.find('/', from);
    segments.push_back(path.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
    if (slash == std::string_view::npos) return segments;
    from = slash + 1;
  }
}

// A short word followed by a number ("page3", "a6733195744538460680"): the
// word stays, as a word of the address does.
bool IsWordAndNumber(std::string_view token) {
  std::size_t letters = 0;
  while (letters < token.size() && IsAsciiLetter(token[letters])) ++letters;
  return letters > 0 && letters <= kLongestWord &&
         std::all_of(token.begin() + static_cast<std::ptrdiff_t>(letters), token.end(), IsAsciiDigit);
}

// A path segment that is a word, as a channel's name is: letters, "-" and
// "_"; or words already generalised ("*").
bool IsName(std::string_view segment) {
  return !segment.empty() && (segment == "*" || std::all_of(segment.begin(), segment.end(), [](char c) {
                                return IsAsciiLetter(c) || c == '-' || c == '_';
                              }));
}

bool IsWord(std::string_view token) { return !token.empty() && std::all_of(token.begin(), token.end(), IsAsciiLetter); }

}  // namespace

std::string AddressShape(std::string_view address) {
  std::string shape;
  shape.reserve(address.size());
  std::size_t i = 0;
  while (i < address.size()) {
    if (!IsAsciiDigit(address[i]) && !IsAsciiLetter(address[i])) {
      shape += address[i++];
      continue;
    }
    std::size_t end = i;
    bool digits = false, letters = false;
    for (; end < address.size() && (IsAsciiDigit(address[end]) || IsAsciiLetter(address[end])); ++end) {
      digits = digits || IsAsciiDigit(address[end]);
      letters = letters || IsAsciiLetter(address[end]);
    }
    // "3f2a9" (five characters, mixed, no leading letters) becomes one "#"; "page3" and
    // "a6733195744538460680" pass IsWordAndNumber and go to the loop below, giving "page#" and
    // "a#".
    if (digits && letters && end - i >= kShortestId && !IsWordAndNumber(address.substr(i, end - i))) {
      shape += '#';
    } else {
      // Letters are copied and each run of digits becomes a single "#", so "2024" gives "#".
      for (std::size_t k = i; k < end; ++k) {
        if (!IsAsciiDigit(address[k])) {
          shape += address[k];
        } else if (k == i || !IsAsciiDigit(address[k - 1])) {
          shape += '#';
        }
      }
    }
    i = end;
  }
  return shape;
}

std::string GeneralisedShape(std::string_view address) {
  const auto isAlphanumeric = [](char c) { return IsAsciiDigit(c) || IsAsciiLetter(c); };
  std::string shape;
  shape.reserve(address.size());
  std::vector<std::string_view> tokens;
  std::string joins;  // joins[k] stands between tokens[k] and tokens[k + 1]
  std::size_t i = 0;
  while (i < address.size()) {
    if (!isAlphanumeric(address[i])) {
      shape += address[i++];
      continue;
    }
    // Letters and digits joined by single "-" or "_".
    tokens.clear();
    joins.clear();
    for (;;) {
      std::size_t end = i;
      while (end < address.size() && isAlphanumeric(address[end])) ++end;
      tokens.push_back(address.substr(i, end - i));
      i = end;
      // A "-" or "_" at the end, or not followed by a letter or digit, ends the group; the outer
      // loop then copies it as it is.
      if (end + 1 >= address.size() || (address[end] != '-' && address[end] != '_') ||
          !isAlphanumeric(address[end + 1])) {
        break;
      }
      joins += address[end];
      i = end + 1;
    }
    // Two or more all-letter tokens in a row collapse into one "*" and the joins between them are
    // dropped: "how-to-cook-2024" gives the tokens how, to, cook and 2024, and the shape "*-#". A
    // lone word stays as it is.
    for (std::size_t k = 0; k < tokens.size();) {
      std::size_t next = k + 1;
      if (IsWord(tokens[k]) && next < tokens.size() && IsWord(tokens[next])) {
        while (next < tokens.size() && IsWord(tokens[next])) ++next;
        shape += '*';
      } else {
        shape += AddressShape(tokens[k]);
      }
      // joins[next - 1] is the separator after the last token just written.
      if (next < tokens.size()) shape += joins[next - 1];
      k = next;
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
  const std::size_t path = address.find_first_of("/?", hostBegin);
  return path == std::string_view::npos ? std::string_view() : address.substr(path);
}

std::string AddressHost(std::string_view address) {
  const std::string_view path = AddressPath(address);
  // An unchanged length means no host was found.
  if (path.size() == address.size()) return {};
  std::string_view host = address.substr(0, address.size() - path.size());
  // The host keeps any port or user part and is lowered to ASCII lowercase.
  host.remove_prefix(host.find("//") + 2);
  return AsciiLowered(host);
}

std::string LinkShape(std::string_view link, std::string_view listingHost) {
  const std::string host = AddressHost(link);
  // Links on the listing's host and relative links are shaped by their path alone, so the absolute
  // and relative forms of one link share a shape.
  return AddressShape(host.empty() || host == listingHost ? AddressPath(link) : link);
}

std::map<std::string, std::string> MergeVaryingSegments(const std::set<std::string>& shapes) {
  // (shape with segment k as "*", k) -> the values segment k takes
  std::map<std::pair<std::string, std::size_t>, std::set<std::string_view>> values;
  auto keyOf = [](const std::vector<std::string_view>& segments, std::size_t k) {
    std::string key;
    for (std::size_t s = 0; s < segments.size(); ++s) {
      if (s > 0) key += '/';
      key += s == k ? std::string_view("*") : segments[s];
    }
    return key;
  };
  for (const std::string& shape : shapes) {
    const std::string_view path = AddressPath(shape);
    const std::vector<std::string_view> segments = Segments(path);
    // A shape with no "#" or "*" in its path counts as a fixed page and is never merged.
    if (segments.size() > kMostSegments || path.find_first_of("#*") == std::string_view::npos) continue;
    for (std::size_t k = 0; k < segments.size(); ++k) {
      if (IsName(segments[k])) values[{keyOf(segments, k), k}].insert(segments[k]);
    }
  }
  std::map<std::string, std::string> merged;
  for (const std::string& shape : shapes) {
    const std::string_view path = AddressPath(shape);
    const std::vector<std::string_view> segments = Segments(path);
    std::size_t most = 2;
    merged[shape] = shape;
    if (segments.size() > kMostSegments || path.find_first_of("#*") == std::string_view::npos) continue;
    for (std::size_t k = 0; k < segments.size(); ++k) {
      if (!IsName(segments[k])) continue;
      const std::string key = keyOf(segments, k);
      const std::size_t count = values[{key, k}].size();
      if (count > most) {
        most = count;
        // The scheme and host of the shape stay in front of the merged path.
        merged[shape] = shape.substr(0, shape.size() - path.size()) + key;
      }
    }
  }
  return merged;
}

// "/news/#.html" gives "/news/" and ".html"; adjacent wildcards yield no empty part, and a path
// with no wildcard gives itself.
TextList ShapeFixedParts(std::string_view shape) {
  TextList parts;
  std::string_view path = AddressPath(shape);
  while (!path.empty()) {
    const std::size_t id = path.find_first_of("#*");
    if (id != 0) parts.emplace_back(path.substr(0, id));
    if (id == std::string_view::npos) break;
    path.remove_prefix(id + 1);
  }
  return parts;
}

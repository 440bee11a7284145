#include "pipeline/character_references.h"

#include <gumbo.h>

#include <algorithm>
#include <span>

#include "text/ascii.h"

namespace {

// No named reference of HTML5 is longer than 31 letters and digits, so a
// longer run after "&" holds its reference, if any, within its first 32.
constexpr std::size_t kLongestName = 32;

// Above these many significant digits a number lies beyond U+10FFFF, which
// the parser reads as U+FFFD; its own count would overflow on a long run of
// digits, so such a number reaches it as the first number beyond.
constexpr std::size_t kMostDecimalDigits = 7;
constexpr std::size_t kMostHexDigits = 6;

// The candidate as the parser is given it: a numeric one with its leading
// zeros left out and a number too long to hold as the first one beyond U+10FFFF.
std::string ForParser(std::string_view candidate) {
  if (candidate.size() < 3 || candidate[1] != '#') return std::string(candidate);
  const bool hex = candidate[2] == 'x' || candidate[2] == 'X';
  const std::size_t digitsBegin = hex ? 3 : 2;
  const bool semicolon = candidate.back() == ';';
  std::string_view digits = candidate.substr(digitsBegin, candidate.size() - digitsBegin - (semicolon ? 1 : 0));
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  std::string out(candidate.substr(0, digitsBegin));
  if (digits.size() > (hex ? kMostHexDigits : kMostDecimalDigits)) {
    out += hex ? "110000" : "1114112";
  } else {
    out += digits;
  }
  if (semicolon) out += ';';
  return out;
}

// The text of an element: its text children, joined.
std::string TextOf(const GumboElement& element) {
  std::string text;
  for (unsigned i = 0; i < element.children.length; ++i) {
    const auto& child = *static_cast<const GumboNode*>(element.children.data[i]);
    if (child.type == GUMBO_NODE_TEXT || child.type == GUMBO_NODE_WHITESPACE) text += child.v.text.text;
  }
  return text;
}

const GumboNode* BodyOf(const GumboNode& root) {
  for (unsigned i = 0; i < root.v.element.children.length; ++i) {
    const auto* child = static_cast<const GumboNode*>(root.v.element.children.data[i]);
    if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_BODY) return child;
  }
  return nullptr;
}

std::vector<std::string> DecodeBatch(std::span<const std::string_view> candidates) {
  // Each candidate the whole text of a paragraph of its own: the parser reads
  // it as a browser reads text, and every paragraph closes the one before.
  std::string document;
  for (const std::string_view candidate : candidates) document += "<p>" + ForParser(candidate);
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;  // the parse errors are of no use here
  GumboOutput* output = gumbo_parse_with_options(&options, document.data(), document.size());
  std::vector<std::string> decoded;
  if (const GumboNode* body = BodyOf(*output->root)) {
    const GumboVector& children = body->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
      const auto& child = *static_cast<const GumboNode*>(children.data[i]);
      if (child.type == GUMBO_NODE_ELEMENT && child.v.element.tag == GUMBO_TAG_P)
        decoded.push_back(TextOf(child.v.element));
    }
  }
  gumbo_destroy_output(&options, output);
  // Never expected; should the parser ever see the paragraphs otherwise, every
  // candidate stays as written rather than taking another's text.
  if (decoded.size() != candidates.size()) decoded.assign(candidates.begin(), candidates.end());
  return decoded;
}

}  // namespace

std::size_t ReferenceCandidateLength(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  if (end < text.size() && text[end] == '#') {
    ++end;
    const bool hex = end < text.size() && (text[end] == 'x' || text[end] == 'X');
    if (hex) ++end;
    const std::size_t digitsBegin = end;
    while (end < text.size() && (hex ? HexDigitValue(text[end]) >= 0 : IsAsciiDigit(text[end]))) ++end;
    if (end == digitsBegin) return 0;
  } else {
    while (end < text.size() && end - at - 1 < kLongestName && (IsAsciiLetter(text[end]) || IsAsciiDigit(text[end])))
      ++end;
    if (end == at + 1) return 0;
  }
  if (end < text.size() && text[end] == ';') ++end;
  return end - at;
}

std::vector<std::string> DecodeReferenceCandidates(const std::vector<std::string_view>& candidates) {
  std::vector<std::string> decoded;
  decoded.reserve(candidates.size());
  // A parse per batch, so that the parser's tree stays small however many
  // references a page holds.
  constexpr std::size_t kBatch = 4096;
  for (std::size_t first = 0; first < candidates.size(); first += kBatch) {
    const std::size_t count = std::min(kBatch, candidates.size() - first);
    std::vector<std::string> batch = DecodeBatch(std::span(candidates).subspan(first, count));
    for (std::string& text : batch) decoded.push_back(std::move(text));
  }
  return decoded;
}

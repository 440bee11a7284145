/*
 * Finds the character set a page declares. HeadersNameCharset tells whether a Content-Type header
 * line carries a charset parameter. MetaCharset scans the first kMetaCharsetWindow bytes of the
 * page, skipping comments and parsing each meta tag with ReadAttributes into MetaAttributes; it
 * returns the first non-empty declaration that DeclaredCharset finds. IsUtf8Label recognizes the
 * labels that mean UTF-8. Attribute values stay views into the page until MetaCharset copies the
 * chosen label into a string.
 */
#include "network/charset_detection.h"

#include <algorithm>
#include <array>
#include <optional>

#include "text/ascii.h"

namespace {

constexpr auto npos = std::string_view::npos;

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsHtmlSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsHtmlSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The attributes of one <meta> tag that can declare a charset; the first
// occurrence of each wins, as browsers read them.
struct MetaAttributes {
  std::optional<std::string_view> charset;
  std::optional<std::string_view> httpEquiv;
  std::optional<std::string_view> content;

  void Record(std::string_view name, std::string_view value) {
    for (auto [field, fieldName] :
         {std::pair{&charset, "charset"}, std::pair{&httpEquiv, "http-equiv"}, std::pair{&content, "content"}}) {
      // Names are matched without ASCII case, so CHARSET and charset are one attribute; a repeated
      // name keeps its first value.
      if (!*field && EqualsIgnoringAsciiCase(name, fieldName)) *field = value;
    }
  }
};

// Reads the attributes of a tag from `pos` (just after its name) into `attributes`.
// Returns the index after the closing '>', or npos when the tag does not end
// within `text`.
std::size_t ReadAttributes(std::string_view text, std::size_t pos, MetaAttributes& attributes) {
  const std::size_t size = text.size();
  while (true) {
    while (pos < size && (IsHtmlSpace(text[pos]) || text[pos] == '/')) ++pos;
    if (pos >= size) return npos;
    if (text[pos] == '>') return pos + 1;

    const std::size_t nameStart = pos;
    while (pos < size && !IsHtmlSpace(text[pos]) && text[pos] != '=' && text[pos] != '>' && text[pos] != '/') ++pos;
    const std::string_view name = text.substr(nameStart, pos - nameStart);
    while (pos < size && IsHtmlSpace(text[pos])) ++pos;

    std::string_view value;
    if (pos < size && text[pos] == '=') {
      ++pos;
      while (pos < size && IsHtmlSpace(text[pos])) ++pos;
      if (pos >= size) return npos;
      if (text[pos] == '"' || text[pos] == '\'') {
        // A quoted value runs to the same quote character and may hold spaces and '>'; with no
        // closing quote the tag counts as unfinished.
        const std::size_t close = text.find(text[pos], pos + 1);
        if (close == npos) return npos;
        value = text.substr(pos + 1, close - pos - 1);
        pos = close + 1;
      } else {
        const std::size_t valueStart = pos;
        while (pos < size && !IsHtmlSpace(text[pos]) && text[pos] != '>') ++pos;
        value = text.substr(valueStart, pos - valueStart);
        // <meta charset=utf-8/>: the slash closes the tag, it is not part of the value.
        if (pos < size && text[pos] == '>' && value.ends_with('/')) value.remove_suffix(1);
      }
    }
    attributes.Record(name, value);
  }
}

// The charset named in a content attribute such as "text/html; charset=utf-8".
std::string_view CharsetFromContent(std::string_view content) {
  // The search runs on a lowered copy, but the positions index `content`, which has the same
  // length, so the returned view points into the caller's text rather than the temporary copy.
  const std::string lowered = AsciiLowered(content);
  std::size_t pos = 0;
  while (true) {
    const std::size_t found = lowered.find("charset", pos);
    if (found == npos) return {};
    pos = found + 7;
    while (pos < content.size() && IsHtmlSpace(content[pos])) ++pos;
    // A "charset" not followed by '=' after optional spaces, as in "charsets;", is passed over and
    // the search goes on after it.
    if (pos < content.size() && content[pos] == '=') break;
  }
  ++pos;
  while (pos < content.size() && IsHtmlSpace(content[pos])) ++pos;
  if (pos >= content.size()) return {};
  if (content[pos] == '"' || content[pos] == '\'') {
    const std::size_t close = content.find(content[pos], pos + 1);
    return close == npos ? std::string_view{} : Trim(content.substr(pos + 1, close - pos - 1));
  }
  const std::size_t valueStart = pos;
  while (pos < content.size() && !IsHtmlSpace(content[pos]) && content[pos] != ';') ++pos;
  // An unquoted value stops at a space or ';', so "text/html; charset=gbk; x" gives "gbk".
  return content.substr(valueStart, pos - valueStart);
}

std::string_view DeclaredCharset(const MetaAttributes& attributes) {
  // The charset attribute wins over http-equiv with content in the same tag; a blank charset value
  // falls through to them.
  if (attributes.charset && !Trim(*attributes.charset).empty()) return Trim(*attributes.charset);
  if (attributes.httpEquiv && attributes.content &&
      EqualsIgnoringAsciiCase(Trim(*attributes.httpEquiv), "content-type")) {
    return CharsetFromContent(*attributes.content);
  }
  return {};
}

}  // namespace

bool HeadersNameCharset(std::string_view headers) {
  while (!headers.empty()) {
    const std::size_t lineEnd = headers.find('\n');
    const std::string_view line = headers.substr(0, lineEnd);
    headers = lineEnd == npos ? std::string_view{} : headers.substr(lineEnd + 1);

    const std::size_t colon = line.find(':');
    // Only lines whose name is Content-Type, compared without ASCII case, are examined; all other
    // header lines are skipped.
    if (colon == npos || !EqualsIgnoringAsciiCase(Trim(line.substr(0, colon)), "content-type")) continue;
    std::string_view parameters = line.substr(colon + 1);
    // The media type comes first; the parameters follow, each after a ';'.
    for (std::size_t semicolon = parameters.find(';'); semicolon != npos; semicolon = parameters.find(';')) {
      parameters.remove_prefix(semicolon + 1);
      const std::string_view parameter = parameters.substr(0, parameters.find(';'));
      const std::size_t equals = parameter.find('=');
      if (equals != npos && EqualsIgnoringAsciiCase(Trim(parameter.substr(0, equals)), "charset")) return true;
    }
  }
  return false;
}

std::string MetaCharset(std::string_view page) {
  // Only the window is searched; a tag or comment cut off by its end stops the scan with no
  // charset.
  const std::string_view head = page.substr(0, std::min(page.size(), kMetaCharsetWindow));
  std::size_t pos = 0;
  while ((pos = head.find('<', pos)) != npos) {
    const std::string_view rest = head.substr(pos);
    // Comments are skipped whole, so a meta tag inside one is ignored. Searching from pos + 2 lets
    // "<!-->" close itself.
    if (rest.starts_with("<!--")) {
      const std::size_t commentEnd = head.find("-->", pos + 2);
      if (commentEnd == npos) break;
      pos = commentEnd + 3;
      continue;
    }
    // The name must be followed by a space or '/', so "<metadata" is not a meta tag, and neither
    // is "<meta>" with no attributes.
    if (StartsWithIgnoreCase(rest, "<meta") && rest.size() > 5 && (IsHtmlSpace(rest[5]) || rest[5] == '/')) {
      MetaAttributes attributes;
      const std::size_t tagEnd = ReadAttributes(head, pos + 5, attributes);
      if (tagEnd == npos) break;
      const std::string_view charset = DeclaredCharset(attributes);
      if (!charset.empty()) return std::string(charset);
      // A meta tag without a declaration is skipped as a whole, so a '<' inside its quoted values
      // is never read as a new tag.
      pos = tagEnd;
      continue;
    }
    ++pos;
  }
  return {};
}

bool IsUtf8Label(std::string_view label) {
  static constexpr std::array<std::string_view, 3> kUtf8Labels = {"utf-8", "utf8", "unicode-1-1-utf-8"};
  // Labels are trimmed and compared without ASCII case, so " UTF-8 " counts as UTF-8.
  label = Trim(label);
  return std::any_of(kUtf8Labels.begin(), kUtf8Labels.end(),
                     [label](std::string_view known) { return EqualsIgnoringAsciiCase(label, known); });
}

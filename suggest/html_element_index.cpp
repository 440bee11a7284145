#include "suggest/html_element_index.h"

#include <gumbo.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "text/ascii.h"
#include "text/gbk_codec.h"
#include "text/gbk_text.h"

namespace {

// The page in UTF-8 for the parser, with the GBK offset of every UTF-8 byte
// position (one entry more than the UTF-8 bytes, for the end).
struct Utf8Copy {
  std::string text;
  std::vector<std::uint32_t> gbkOffset;
};

// GBK decodes unit by unit: a unit in U+DC00..U+DCFF carries one byte that is
// no GBK character, any other unit is one character of CharLengthAt bytes.
// Escaped bytes reach the parser as U+FFFD.
Utf8Copy ToUtf8WithOffsets(std::string_view gbk) {
  const std::u16string units = GbkToUtf16(gbk);
  Utf8Copy copy;
  copy.text.reserve(gbk.size() + gbk.size() / 2);
  copy.gbkOffset.reserve(gbk.size() + gbk.size() / 2 + 1);
  std::size_t at = 0;
  for (char16_t unit : units) {
    if (at >= gbk.size()) break;
    const bool escaped = unit >= 0xDC00 && unit <= 0xDCFF;
    const std::size_t length = escaped ? 1 : CharLengthAt(gbk, at);
    const std::size_t before = copy.text.size();
    AppendUtf8(copy.text, escaped ? U'\uFFFD' : static_cast<char32_t>(unit));
    copy.gbkOffset.insert(copy.gbkOffset.end(), copy.text.size() - before, static_cast<std::uint32_t>(at));
    at += length;
  }
  copy.gbkOffset.push_back(static_cast<std::uint32_t>(gbk.size()));
  return copy;
}

// The parser's cost at each tag grows with the number of open elements, so a
// page nested without end (100 000 <div>s) would take quadratic time. The
// index covers the page up to where a rough count of open elements passes
// this limit; ordinary pages stay far below it.
constexpr int kMaxNesting = 1000;

// Elements whose end tag is usually left out or that have none: they do not
// add to the count.
bool ClosesItself(std::string_view name) {
  static constexpr std::string_view kNames[] = {"br",  "img",   "input", "meta",   "link",  "hr",    "area", "base",
                                                "col", "embed", "param", "source", "track", "wbr",   "p",    "li",
                                                "td",  "tr",    "th",    "dd",     "dt",    "option"};
  for (std::string_view known : kNames) {
    if (EqualsIgnoringAsciiCase(name, known)) return true;
  }
  return false;
}

// How much of the page the parser is given: all of it unless the rough count
// of open elements passes kMaxNesting.
std::size_t ParsedLength(std::string_view page) {
  int open = 0;
  for (std::size_t i = page.find('<'); i != std::string_view::npos && i + 1 < page.size(); i = page.find('<', i + 1)) {
    if (page[i + 1] == '/') {
      // The end tag of an element that was not counted closes nothing counted.
      std::size_t end = i + 2;
      while (end < page.size() && (IsAsciiLetter(page[end]) || IsAsciiDigit(page[end]))) ++end;
      if (!ClosesItself(page.substr(i + 2, end - i - 2))) open = std::max(0, open - 1);
      continue;
    }
    if (!IsAsciiLetter(page[i + 1])) continue;
    std::size_t end = i + 1;
    while (end < page.size() && (IsAsciiLetter(page[end]) || IsAsciiDigit(page[end]))) ++end;
    const std::size_t close = page.find('>', end);
    const bool selfClosing = close != std::string_view::npos && close > 0 && page[close - 1] == '/';
    if (selfClosing || ClosesItself(page.substr(i + 1, end - i - 1))) continue;
    if (++open > kMaxNesting) return i;
  }
  return page.size();
}

class IndexBuilder {
 public:
  IndexBuilder(std::string_view gbk, const Utf8Copy& copy) : gbk_(gbk), copy_(copy) {}

  std::size_t Offset(const char* pointer) const {
    const auto utf8 = static_cast<std::size_t>(pointer - copy_.text.data());
    return copy_.gbkOffset[std::min(utf8, copy_.gbkOffset.size() - 1)];
  }
  std::size_t Offset(std::size_t utf8) const { return copy_.gbkOffset[std::min(utf8, copy_.gbkOffset.size() - 1)]; }

  std::string Raw(const GumboStringPiece& piece) const {
    if (piece.length == 0) return {};
    const std::size_t begin = Offset(piece.data);
    const std::size_t end = Offset(piece.data + piece.length);
    return std::string(gbk_.substr(begin, end - begin));
  }

  // The value of an attribute as written, without its quotes.
  std::string RawValue(const GumboAttribute& attribute) const {
    std::string value = Raw(attribute.original_value);
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
      value.erase(0, 1);
      if (!value.empty()) value.pop_back();
    }
    return value;
  }

  // `parent` is the element that holds this one, nullptr for the root.
  HtmlElement Element(const GumboElement& source, const HtmlElement* parentElement, int parent, int depth) const {
    HtmlElement element;
    element.parent = parent;
    element.depth = depth;
    if (source.tag == GUMBO_TAG_UNKNOWN) {
      GumboStringPiece name = source.original_tag;
      gumbo_tag_from_original_text(&name);
      element.tag = AsciiLowered(std::string_view(name.data ? name.data : "", name.length));
    } else {
      element.tag = gumbo_normalized_tagname(source.tag);
    }
    if (source.original_tag.length > 0) {
      element.openBegin = Offset(source.original_tag.data);
      element.openEnd = Offset(source.original_tag.data + source.original_tag.length);
    } else {
      element.openBegin = element.openEnd = Offset(source.start_pos.offset);
    }
    // The parser also gives an element the end tag of an outer element that
    // closed it; only an end tag of its own name is its own.
    GumboStringPiece endName = source.original_end_tag;
    if (endName.length > 0) gumbo_tag_from_original_text(&endName);
    if (source.original_end_tag.length > 0 &&
        AsciiLowered(std::string_view(endName.data, endName.length)) == element.tag) {
      element.closeBegin = Offset(source.original_end_tag.data);
      element.closeEnd = Offset(source.original_end_tag.data + source.original_end_tag.length);
    } else {
      // An implied end lies where the parser closed the element, at the
      // latest where the content of the element around it ends.
      std::size_t end = Offset(source.end_pos.offset);
      if (parentElement) end = std::min(end, parentElement->closeBegin);
      element.closeBegin = element.closeEnd = std::max(element.openEnd, end);
    }
    for (unsigned i = 0; i < source.attributes.length; ++i) {
      const auto& attribute = *static_cast<const GumboAttribute*>(source.attributes.data[i]);
      const std::string name = AsciiLowered(attribute.name);
      if (name == "id" && element.id.empty()) {
        element.id = RawValue(attribute);
      } else if (name == "class" && element.className.empty()) {
        element.className = RawValue(attribute);
      } else if (name == "href" && element.hrefNameBegin == kNoOffset && attribute.original_value.length > 0) {
        const char first = attribute.original_value.data[0];
        element.hrefQuote = first == '"' || first == '\'' ? first : 0;
        const std::size_t quoteLength = element.hrefQuote ? 1 : 0;
        element.hrefNameBegin = Offset(attribute.original_name.data);
        element.hrefValueBegin = Offset(attribute.original_value.data + quoteLength);
        element.hrefValueEnd = std::max(element.hrefValueBegin, Offset(attribute.original_value.data +
                                                                       attribute.original_value.length - quoteLength));
      }
    }
    return element;
  }

 private:
  std::string_view gbk_;
  const Utf8Copy& copy_;
};

}  // namespace

HtmlElementIndex::HtmlElementIndex(std::string_view page) {
  const std::string_view gbkPage = page.substr(0, ParsedLength(page));
  const Utf8Copy copy = ToUtf8WithOffsets(gbkPage);
  const IndexBuilder builder(gbkPage, copy);
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;  // the parse errors are of no use here
  GumboOutput* output = gumbo_parse_with_options(&options, copy.text.data(), copy.text.size());

  // Depth-first in document order with an explicit stack: pages may nest deeply.
  struct Pending {
    const GumboNode* node;
    int parent;
    int depth;
  };
  std::vector<Pending> stack{{output->root, -1, 0}};
  while (!stack.empty()) {
    const Pending item = stack.back();
    stack.pop_back();
    const GumboNode& node = *item.node;
    if (node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE) {
      const GumboElement& element = node.v.element;
      const int self = static_cast<int>(elements_.size());
      const HtmlElement* parent = item.parent >= 0 ? &elements_[static_cast<std::size_t>(item.parent)] : nullptr;
      elements_.push_back(builder.Element(element, parent, item.parent, item.depth));
      const HtmlElement& added = elements_.back();
      if (added.openEnd > added.openBegin) tags_.push_back({added.openBegin, added.openEnd});
      if (added.closeEnd > added.closeBegin) tags_.push_back({added.closeBegin, added.closeEnd});
      for (unsigned i = element.children.length; i-- > 0;) {
        stack.push_back({static_cast<const GumboNode*>(element.children.data[i]), self, item.depth + 1});
      }
    } else if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE || node.type == GUMBO_NODE_CDATA) {
      const GumboStringPiece& piece = node.v.text.original_text;
      if (piece.length == 0) continue;
      std::size_t begin = builder.Offset(piece.data);
      std::size_t end = builder.Offset(piece.data + piece.length);
      // The parser reads CR LF as LF and starts such a text at the LF.
      if (begin > 0 && gbkPage[begin - 1] == '\r' && gbkPage[begin] == '\n') --begin;
      // After the body the parser folds end tags it ignores into the text
      // before them; outside raw-text elements a text ends at the next tag.
      const std::string_view parentTag = item.parent >= 0
                                             ? std::string_view(elements_[static_cast<std::size_t>(item.parent)].tag)
                                             : std::string_view();
      if (parentTag != "script" && parentTag != "style" && parentTag != "textarea" && parentTag != "title") {
        for (std::size_t at = begin; at + 1 < end; ++at) {
          if (gbkPage[at] == '<' &&
              (gbkPage[at + 1] == '/' || gbkPage[at + 1] == '!' || IsAsciiLetter(gbkPage[at + 1]))) {
            end = at;
            break;
          }
        }
      }
      if (end > begin) texts_.push_back({begin, end, item.parent});
    }
  }
  gumbo_destroy_output(&options, output);
  std::sort(tags_.begin(), tags_.end(), [](const HtmlTag& a, const HtmlTag& b) { return a.begin < b.begin; });
  tags_.erase(
      std::unique(tags_.begin(), tags_.end(), [](const HtmlTag& a, const HtmlTag& b) { return a.begin == b.begin; }),
      tags_.end());
}

std::size_t VisibleTextBytes(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') continue;
    if (c == '\xA1' && i + 1 < text.size() && text[i + 1] == '\xA1') {
      ++i;
      continue;
    }
    ++count;
  }
  return count;
}

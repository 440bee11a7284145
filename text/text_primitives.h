// Text primitives over GBK texts (see gbk_text.h). Every function takes its
// arguments by value or view and returns a new value; none keeps state, so all
// may run on several threads at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/gbk_text.h"

// 1-based position of the first occurrence of `sought` that begins at byte
// position `start` or later (values below 1 search from the first byte), or -1.
// Matches begin and end at character boundaries only; with `caseSensitive`
// false the one-byte letters A-Z/a-z fold and nothing else. An empty `sought`
// gives -1.
int FindText(std::string_view text, std::string_view sought, int start = 1, bool caseSensitive = true);

// Every occurrence of `find` replaced by `replacement`, scanning left to right;
// occurrences do not overlap and inserted text is not scanned again. With
// `caseSensitive` false the one-byte letters A-Z match a-z. An empty `find`
// returns the text unchanged.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement, bool caseSensitive);

// ReplaceAll written over `out`, whose storage is reused. Returns false, with
// `out` untouched, when `find` does not occur, so a caller keeps `text` as it is.
// `out` must not share storage with `text`.
bool ReplaceAllInto(std::string_view text, std::string_view find, std::string_view replacement, bool caseSensitive,
                    std::string& out);

// The pieces between successive separators, in order. Adjacent separators give
// an empty entry; trailing separators add no final empty entries. "" gives an
// empty list; an empty separator gives the whole text as one entry.
TextList SplitText(std::string_view text, std::string_view separator);

// SplitText with "\r\n": how every line list of the window is read.
TextList SplitLines(std::string_view text);

// The text without ASCII white space (space, TAB, CR, LF, VT, FF) at both ends.
std::string TrimSpaces(std::string_view text);

// The text without spaces (0x20 only) at both ends: how the listing-page
// template is cleaned before page addresses are built from it.
std::string TrimUrlTemplate(std::string_view text);

// The value of an optional sign and decimal digits, surrounding white space
// ignored; anything else gives 0; values beyond the 32-bit range saturate.
std::int32_t ToInt(std::string_view text);

// The decimal text of a number: no leading zeros, "-" before a negative one.
std::string DecimalText(std::int64_t number);

// "#引号" in GBK: inside a marker or a pattern it stands for one double quote,
// so a marker typed on one line can still hold a quote mark.
std::string_view QuoteToken();

// The template with every "(*)" replaced by the page-number text.
std::string BuildPageAddress(std::string_view urlTemplate, std::string_view pageNumberText);

// 0-based index of the first occurrence of `sought` at or after index `from`,
// which must be a character boundary (0, or the end of an earlier match), or
// std::string_view::npos. The building block of the functions above; callers
// that scan forward keep their position here and never rescan.
std::size_t FindFromBoundary(std::string_view text, std::string_view sought, std::size_t from, bool caseSensitive);

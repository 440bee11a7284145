// Conversion between GBK texts and Unicode.
//
// GBK to UTF-16 and back is lossless for every byte string: a byte that is not
// part of a character GBK defines travels as U+DC00 + byte (U+DC80..U+DCFF for
// the stray bytes 0x80..0xFF) and comes back as the same byte. That is how the
// regular-expression engine and the window can hold a page without changing a
// byte that nothing touched.
#pragma once

#include <string>
#include <string_view>

#include "text/utf8.h"

class StandInTable;

std::u16string GbkToUtf16(std::string_view gbk);

// Whether a lead byte and a trail byte form a character GBK defines, i.e. one
// UTF-16 unit; an undefined pair travels as two escape units.
bool IsDefinedGbkPair(unsigned char lead, unsigned char trail);

// Characters GBK lacks become "?"; U+DC00..U+DCFF become the byte they carry.
std::string Utf16ToGbk(std::u16string_view utf16);

// A UTF-8 page as GBK. Characters GBK lacks and bytes that are not valid
// UTF-8 become "?". The result ends at the first NUL, as every text does.
std::string Utf8ToGbk(std::string_view utf8);

// The same, except that each distinct character GBK lacks becomes its stand-in
// of `standIns` (given one when it has none yet), or "?" once they are all
// taken (text/stand_in_table.h).
std::string Utf8ToGbk(std::string_view utf8, StandInTable& standIns);

// GBK as UTF-8, for file names and anything else outside the program. A byte
// that is not part of a GBK character becomes `invalidByteReplacement`.
std::string GbkToUtf8(std::string_view gbk, char invalidByteReplacement = '?');

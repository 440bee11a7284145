// The text of a piece of a page as a reader sees it: script and style blocks
// and tags left out as StripHtml leaves them out, but a <br> and the start and
// end of a block element (p, div, li, h1…h6, tr, td, blockquote, …) as line
// breaks, and every character reference as its character.
#pragma once

#include <string>
#include <string_view>

class StandInTable;

// `html` (GBK) as text (GBK). The line breaks already in `html` stay.
//
// A <br> is a line break ("\r\n") wherever it stands. Where a block element
// starts or ends, the text that follows begins on a line of its own: a line
// break goes before it unless the text so far ends in one or holds nothing but
// white space, and nothing goes where no text follows. So "<p>a</p><p>b</p>"
// gives "a\r\nb", and a page whose blocks already stand on lines of their own
// gives the text it gave before.
//
// A reference is read as a browser reads it (pipeline/character_references.h).
// A space character (&nbsp;, &ensp;, &emsp;, &thinsp;, …) becomes a space, an
// invisible one (&shy;, &zwnj;, &zwj;, …) nothing; a character GBK lacks
// becomes its stand-in of `standIns` (text/stand_in_table.h), or "?" when
// `standIns` is null or full.
std::string ReadableText(std::string_view html, StandInTable* standIns);

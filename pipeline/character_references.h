// Character references of HTML ("&amp;", "&ldquo;", "&#x4E2D;", "&nbsp"), read
// as a browser reads them in the text of a page: the named references of
// HTML5, with or without their ";" where HTML5 allows it, and numeric ones.
// The decoding is the HTML5 parser's own (gumbo's tokenizer), so the table of
// names and the rules for odd numbers are those of a maintained parser.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The length of the reference candidate at `at` (which holds "&"): "&#" and
// digits ("&#x" and hex digits) or "&" and letters and digits, with a ";"
// right behind; 0 where no reference can begin. What of it really is a
// reference is the decoder's to say.
std::size_t ReferenceCandidateLength(std::string_view text, std::size_t at);

// The text (UTF-8) each candidate stands for, in the order given: the
// character(s) of its reference, followed by whatever of the candidate is not
// part of it ("&notit;" gives "¬it;"), or the candidate as written when it is
// no reference ("&bogus;"). One parse for all of them, so the time grows
// linearly with their total length.
std::vector<std::string> DecodeReferenceCandidates(const std::vector<std::string_view>& candidates);

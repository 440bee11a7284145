// Steps 4 and 5: the title and the body of an article, cleaned.
#pragma once

#include <string>
#include <string_view>

// Removes script blocks, style blocks, tags and character entities.
std::string StripHtml(std::string_view text);

// The title as a file name: markup stripped, the characters a file name cannot
// hold replaced or removed, blanks and line breaks removed, some years rewritten.
std::string CleanTitle(std::string_view rawTitle);

// The body: markup stripped, some years rewritten, blank lines removed.
std::string CleanBody(std::string_view rawBody);

// Drops one leading and one trailing "\r\n" and removes blank lines.
std::string TrimLineBreaks(std::string_view text);

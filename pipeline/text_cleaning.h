// Steps 4 and 5: the title and the body of an article, cleaned.
#pragma once

#include <string>
#include <string_view>

class StandInTable;

// How a title's and a body's markup becomes text.
enum class MarkupCleaning {
  // As a reader sees it (ReadableText, pipeline/readable_text.h): a <br> and
  // the edges of block elements become line breaks, every character reference
  // its character.
  paragraphs,
  // StripHtml: tags go without a trace, and so does anything that looks like
  // an entity ("&", one to eight characters, ";"); kept for files made so.
  original,
};

// Removes script blocks, style blocks, tags and character entities.
std::string StripHtml(std::string_view text);

// The title as a file name: markup made text, the characters a file name
// cannot hold replaced or removed, blanks and line breaks removed, some years
// rewritten. A reference's character is treated as a typed one ("&lt;" gives
// "《" as "<" does). `standIns` takes the characters GBK lacks that references
// name (null: they become "?").
std::string CleanTitle(std::string_view rawTitle, MarkupCleaning cleaning = MarkupCleaning::original,
                       StandInTable* standIns = nullptr);

// The body: markup made text, some years rewritten, blank lines removed.
std::string CleanBody(std::string_view rawBody, MarkupCleaning cleaning = MarkupCleaning::original,
                      StandInTable* standIns = nullptr);

// Drops one leading and one trailing "\r\n" and removes blank lines.
std::string TrimLineBreaks(std::string_view text);

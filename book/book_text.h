// A book as one UTF-8 text: its title, a table of contents, then each chapter
// under its heading.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "book/book_chapters.h"

// `title` and the chapters are UTF-8. Lines end in LF.
std::string BookText(std::string_view title, std::span<const BookChapter> chapters);

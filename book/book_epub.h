// A book as an EPUB 3 file: a package document, a navigation document and one
// XHTML file per chapter, in Chinese (zh-CN), zipped through libzip.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "book/book_chapters.h"

// The bytes of the EPUB file, or nothing when libzip could not make it.
// `title` and the chapters are UTF-8; every text is escaped for XHTML. The
// book's identifier follows from its title, so a book made again keeps it.
std::optional<std::string> BookEpub(std::string_view title, std::span<const BookChapter> chapters);

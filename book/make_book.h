// book/ makes a book of an output folder: its recorded articles as chapters in
// listing order, written as one text file and one EPUB.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "book/book_chapters.h"
#include "store/result.h"

// What making a book did, in lines (UTF-8) for the window's log or a terminal
// to print as they are.
struct MadeBook {
  // One line per recorded article the book left out: it failed, or its file is gone.
  std::vector<std::string> leftOutLines;
  // The line naming both files and the number of chapters; or the line naming
  // the file that could not be written.
  Result<std::string, std::string> outcome;
};

// Writes NAME.txt and NAME.epub (`name` is UTF-8) in `folder` from every
// article the folder's state store records, in `order`.
MadeBook MakeBook(const std::filesystem::path& folder, std::string_view name, BookOrder order);
// The same from the folder's contents already read (BookContentsOf), so a
// caller that first checked them for chapters does not read them again.
MadeBook MakeBook(const std::filesystem::path& folder, std::string_view name, const BookContents& contents);

// The book files of a collection: NAME.txt and NAME.epub in the output folder,
// each written atomically like an article file.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "book/book_chapters.h"
#include "store/result.h"
#include "store/state_store.h"

struct BookFiles {
  std::filesystem::path text;
  std::filesystem::path epub;
};

// The two files a book named `name` (UTF-8) gets in `folder`, named as an
// article of that title would be.
BookFiles BookFilesOf(const std::filesystem::path& folder, std::string_view name);

// The files the book named `name` takes in `folder`, kept as the book's in the
// folder's state store: BookFilesOf the name, numbered past every name an
// article holds, so that a book never replaces an article and no later article
// replaces the book. The store's problem when it cannot be used.
Result<BookFiles, StoreProblem> TakeBookFiles(const std::filesystem::path& folder, std::string_view name);

// Writes both files. The problem is the file that could not be written (the
// other may be written).
Result<void, std::filesystem::path> WriteBook(const BookFiles& files, std::string_view name,
                                              std::span<const BookChapter> chapters);

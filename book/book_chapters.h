// The chapters of a book, in reading order, and where they come from: the
// articles the output folder's state store records, in listing order (the
// order in which the runs met their links, page after page), so a book grows
// as new chapters appear on the site.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Texts are UTF-8.
struct BookChapter {
  std::string title;  // the article's title, as cleaned
  std::string body;   // the article's file: its body after step ⑥
  friend bool operator==(const BookChapter&, const BookChapter&) = default;
};

struct BookContents {
  std::vector<BookChapter> chapters;
  // The title, or without one the address, of each recorded article that has
  // no file to read: it failed, or its file is gone.
  std::vector<std::string> leftOut;
};

// The order of the chapters: the listing order, or the listing order reversed
// (for a site that lists its newest article first).
enum class BookOrder { listing, reverse };

// The bookOrder setting's text as an order; anything but "reverse" is the listing order.
BookOrder BookOrderNamed(std::string_view settingText);

// Reads the store of `folder` and the article files it names, each in the
// encoding the store recorded for it (a file saved before the store recorded
// encodings is read as UTF-8 when it is valid UTF-8, else as GBK), the
// chapters and the articles left out in `order`. A folder without a store, or
// with one that cannot be read, has no chapters.
BookContents BookContentsOf(const std::filesystem::path& folder, BookOrder order);

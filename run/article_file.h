// The article files: one per saved article, <output folder>/<title>.txt, the
// body as GBK bytes with nothing added.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

// Creates every missing folder of `folder`. True when it exists afterwards;
// otherwise `error` (when given) says why.
bool EnsureFolderExists(const std::filesystem::path& folder, std::error_code* error = nullptr);

// The file name for a title: the title in the file system's encoding (a byte
// that is not GBK becomes "_"), shortened at a character boundary when the name
// would be too long, and ".txt". A number of 2 or more tells apart articles of
// one title: "标题 (2).txt".
std::filesystem::path ArticleFileName(std::string_view title, int number = 1);

// Writes the body to a temporary file in `folder` and renames it over the
// article's name, so no reader ever sees half an article and a failure leaves
// no file behind. True when the whole article is on disk under its name;
// otherwise `error` (when given) holds the system's reason.
bool WriteArticleFile(const std::filesystem::path& folder, std::string_view title, std::string_view body,
                      std::error_code* error = nullptr);

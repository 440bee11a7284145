// The articles every test layout serves, with their true titles and bodies,
// so that what a collection gets can be measured against the truth.
// Texts are UTF-8; deterministic for a given article number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TrueArticle {
  std::string title;
  std::vector<std::string> paragraphs;  // the body: these paragraphs, in order, nothing else
};

// Article `number` (from 1). Titles differ between articles; bodies are four
// to six paragraphs of some 40 to 90 characters, without digits (the body
// cleaning rewrites some years) and without markup characters.
TrueArticle ArticleContent(int number);

// A made-up id of `length` characters from `alphabet`, the same for the same
// number and salt: the ids of made-up article addresses.
std::string MadeUpId(int number, std::size_t length, std::string_view alphabet, std::uint32_t salt);

// The articles every test layout serves, with their true titles and bodies,
// so that what a collection gets can be measured against the truth.
// Texts are UTF-8; deterministic for a given article number.
#pragma once

#include <string>
#include <vector>

struct TrueArticle {
  std::string title;
  std::vector<std::string> paragraphs;  // the body: these paragraphs, in order, nothing else
};

// Article `number` (from 1). Titles differ between articles; bodies are four
// to six paragraphs of some 40 to 90 characters, without digits (the body
// cleaning rewrites some years) and without markup characters.
TrueArticle ArticleContent(int number);

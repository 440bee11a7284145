// The log's words for how many pages of an article were joined and why
// reading stopped (GBK).
#pragma once

#include <string>

#include "run/article_pages.h"

// Why reading stopped, as the log says it.
std::string NextPageEndingText(NextPageEnding ending);

// The run log's line after an article saved from joined pages.
std::string PagesJoinedLine(const ArticlePages& pages);

// Steps 2 to 6 with their settings read from the window at the moment of use.
// The collection run and the step tests both go through these, so they read
// the same controls, in the same order, and cut and clean alike.
#pragma once

#include <string>
#include <string_view>

#include "text/gbk_text.h"
#include "run/window_operations.h"

// Step 2: the link region of a listing page (区域左边 / 区域右边).
std::string CutLinkRegion(WindowOperations& window, std::string_view pageSource);

// Step 3: the article addresses of a link region (the template as typed, the
// link prefix and suffix, the exclude and include lines).
TextList ExtractLinksOfRegion(WindowOperations& window, std::string_view linkRegion);

// Step 4: the cleaned title of an article page (标题左边 / 标题右边).
std::string CutTitle(WindowOperations& window, std::string_view articleSource);

// Step 5: the cleaned body of an article page (正文左边 / 正文右边).
std::string CutBody(WindowOperations& window, std::string_view articleSource);

// Step 6: the find/replace rules, then each filter whose check box is ticked
// when it is reached. `body` receives the rules' result; the return value is
// the filtered body.
std::string FilterBody(WindowOperations& window, std::string& body);

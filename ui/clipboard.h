// The clipboard as the window uses it.
#pragma once

#include <string_view>

// Puts the GBK text on the clipboard as plain text. Failures are not reported.
void CopyToClipboard(std::string_view text);

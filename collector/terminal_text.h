// Text from web pages made safe to show on a terminal: a page's bytes must
// never reach it as commands (an ESC starts a sequence that can retitle the
// window, move the cursor or worse).
#pragma once

#include <string>
#include <string_view>

// `utf8` with every control character shown as an escape: C0 controls and DEL
// as "\x1b", C1 controls as "\u009b", and a byte that is no part of a valid
// UTF-8 character as "\xff". Line feeds and tabs stay as they are; nothing
// else changes.
std::string EscapeControls(std::string_view utf8);

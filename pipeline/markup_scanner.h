// The markup rule of StripHtml as a dedicated scanner: script blocks, style
// blocks, tags and character entities, with exactly the matches the engine
// finds for kMarkupPattern (ASCII case ignored, leftmost match, alternatives
// tried in order, each search starting where the last match ended), in one
// pass whose time grows linearly with the text on every input.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kMarkupPattern =
    "<script[\\s\\S]*?</script>|<style[\\s\\S]*?</style>|<[^>]+>|&.{1,8};";

// `text` with every match of kMarkupPattern left out.
std::string WithoutMarkup(std::string_view text);

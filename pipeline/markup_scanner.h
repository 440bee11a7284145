// The markup rule of StripHtml as a dedicated scanner: script blocks, style
// blocks, tags and character entities, with exactly the matches the engine
// finds for kMarkupPattern (ASCII case ignored, leftmost match, alternatives
// tried in order, each search starting where the last match ended), in one
// pass whose time grows linearly with the text on every input.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

inline constexpr std::string_view kMarkupPattern =
    "<script[\\s\\S]*?</script>|<style[\\s\\S]*?</style>|<[^>]+>|&.{1,8};";

// `text` with every match of kMarkupPattern left out.
std::string WithoutMarkup(std::string_view text);

// One match of the markup rule: [begin, end) of the text.
struct MarkupMatch {
  enum class Kind { scriptBlock, styleBlock, tag, entity };
  Kind kind;
  std::size_t begin;
  std::size_t end;
};

// Whether the rule's fourth alternative, "&.{1,8};", takes part: without it the
// matches are those of the pattern's first three alternatives.
enum class EntityMatches { included, leftOut };

// Calls `onMatch` for each match, in order.
void ScanMarkup(std::string_view text, EntityMatches entities, const std::function<void(const MarkupMatch&)>& onMatch);

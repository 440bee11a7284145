/*
 * Cuts text between marker texts found with FindFromBoundary. CutBetween takes the first piece,
 * and CutByPairs nests CutBetween over paired marker lines. CutAllBetween collects every piece
 * from its own copy of the text and processes pending events after each piece.
 */
#include "pipeline/marker_cutting.h"

#include "pipeline/event_hook.h"
#include "text/text_primitives.h"

std::string CutBetween(std::string_view text, std::string_view before, std::string_view after) {
  const std::string beforeMarker = ReplaceAll(before, QuoteToken(), "\"", true);
  const std::string afterMarker = ReplaceAll(after, QuoteToken(), "\"", true);
  // Both searches are case-sensitive, and the after marker is sought only behind the before
  // marker, so an after marker in front of it is skipped.
  const std::size_t at = FindFromBoundary(text, beforeMarker, 0, true);
  if (at == std::string_view::npos) return {};
  const std::size_t pieceStart = at + beforeMarker.size();
  const std::size_t pieceEnd = FindFromBoundary(text, afterMarker, pieceStart, true);
  if (pieceEnd == std::string_view::npos) return {};
  return std::string(text.substr(pieceStart, pieceEnd - pieceStart));
}

std::string CutByPairs(std::string_view text, std::string_view beforeLines, std::string_view afterLines) {
  const TextList befores = SplitLines(beforeLines);
  const TextList afters = SplitLines(afterLines);
  std::string current(text);
  for (std::size_t i = 0; i < befores.size(); ++i) {
    if (i >= afters.size()) return {};  // a before marker without its after marker
    current = CutBetween(current, befores[i], afters[i]);
  }
  return current;
}

TextList CutAllBetween(std::string_view text, std::string_view before, std::string_view after, bool caseSensitive) {
  TextList pieces;
  // Each search starts past the last before marker found, so the loop advances only because before
  // is not empty.
  if (before.empty() || after.empty()) return pieces;
  const std::string ownText(text);  // handlers run between pieces must not change what is being cut
  const std::string_view page = ownText;
  std::size_t searchFrom = 0;
  for (;;) {
    const std::size_t at = FindFromBoundary(page, before, searchFrom, caseSensitive);
    if (at == std::string_view::npos) break;
    const std::size_t pieceStart = at + before.size();
    const std::size_t pieceEnd = FindFromBoundary(page, after, pieceStart, caseSensitive);
    if (pieceEnd == std::string_view::npos) break;
    std::string piece = TrimSpaces(page.substr(pieceStart, pieceEnd - pieceStart));
    if (piece.empty()) {
      // A blank piece resumes right behind its before marker. With "[" and "]", in "[ ][y]" the
      // piece " " trims to "" and is dropped; the search resumes at 1, finds "[" at 3 and gives
      // "y".
      searchFrom = pieceStart;
    } else {
      pieces.push_back(std::move(piece));
      searchFrom = pieceEnd;
    }
    ProcessPendingEvents();
  }
  return pieces;
}

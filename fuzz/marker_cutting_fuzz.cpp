// Every piece the cutting operations return lies inside the text, begins and
// ends at character boundaries, and the pieces of CutAllBetween come in order.
#include "fuzz/fuzz_input.h"
#include "pipeline/marker_cutting.h"
#include "text/gbk_text.h"
#include "text/text_primitives.h"

namespace {

bool IsBoundary(std::string_view text, std::size_t at) { return BoundaryAtOrAfter(text, 0, at) == at; }

// Where `piece` stands in `text` at character boundaries from `from` on, or npos.
std::size_t PlaceOf(std::string_view text, std::string_view piece, std::size_t from) {
  for (std::size_t at = text.find(piece, from); at != std::string_view::npos; at = text.find(piece, at + 1)) {
    if (IsBoundary(text, at) && IsBoundary(text, at + piece.size())) return at;
  }
  return std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzInput input(data, size, 3);
  const std::string& text = input.texts[0];
  const std::string& before = input.texts[1];
  const std::string& after = input.texts[2];

  const std::string between = CutBetween(text, before, after);
  FUZZ_ASSERT(between.empty() || PlaceOf(text, between, 0) != std::string_view::npos);

  const std::string byPairs = CutByPairs(text, before, after);
  FUZZ_ASSERT(byPairs.empty() || PlaceOf(text, byPairs, 0) != std::string_view::npos);

  std::size_t from = 0;
  for (const std::string& piece : CutAllBetween(text, before, after, !input.Flag(0))) {
    FUZZ_ASSERT(!piece.empty() && piece == TrimSpaces(piece));
    const std::size_t at = PlaceOf(text, piece, from);
    FUZZ_ASSERT(at != std::string_view::npos);
    from = at + piece.size();
  }
  return 0;
}

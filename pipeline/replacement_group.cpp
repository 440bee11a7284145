/*
 * Applies find/replace entries to GBK text in one of two ways: in plain order over the whole text,
 * or, when built by stretches, only on maximal runs of characters that occur in some find text.
 * The constructor indexes entries into per-byte and byte-pair bit masks. It also works out what
 * each character that is a whole find becomes when it stands alone. ApplyByStretches finds each
 * run with NextStretch and StretchEnd, takes its result from those results, a per-pass memo or
 * ApplyToStretch, and copies the rest unchanged.
 */
#include "pipeline/replacement_group.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "text/ascii.h"
#include "text/gbk_text.h"
#include "text/text_primitives.h"

namespace {

// Every code a two-byte character can have (lead byte << 8 | trail byte), so the bitset of
// two-byte find characters takes kCharacterCodes / 64 = 1024 words.
constexpr std::size_t kCharacterCodes = 1 << 16;

// One of 1024 buckets for a byte pair; distinct pairs may share one, which only adds candidates.
// Example: 'a','b' gives (0x184 ^ 0x62) & 1023 = 486.
std::size_t PairHash(unsigned char first, unsigned char second) {
  return ((static_cast<std::size_t>(first) << 2) ^ second) & 1023;
}

// The code and length of the character at `i`; false at a lone lead byte.
bool CharacterAt(const unsigned char* bytes, std::size_t size, std::size_t i, unsigned& code, std::size_t& length) {
  const unsigned b = bytes[i];
  if (!IsGbkLeadByte(static_cast<unsigned char>(b))) {
    code = b;
    length = 1;
    return true;
  }
  if (i + 1 == size || !IsGbkTrailByte(bytes[i + 1])) return false;
  code = b << 8 | bytes[i + 1];
  length = 2;
  return true;
}

std::string CharacterText(unsigned code) {
  if (code < 0x100) return std::string(1, static_cast<char>(code));
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// The results of the stretches met so far in one pass: on real text the same
// few words come back again and again. A slot keeps the last stretch that
// hashed to it.
class StretchMemo {
 public:
  static constexpr std::size_t kLongestStretch = 32;

  struct Slot {
    std::string stretch;
    std::string result;
    bool changed = false;
  };

  // The slot for `stretch`, and whether it holds that stretch already.
  std::pair<Slot*, bool> Find(std::string_view stretch) {
    if (slots_.empty()) slots_.resize(kSlots);
    // FNV-1a over the bytes; on a miss, a different stretch that lands in the same slot replaces
    // its contents.
    std::uint32_t hash = 2166136261u;
    for (const char c : stretch) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    Slot& slot = slots_[hash % kSlots];
    return {&slot, slot.stretch == stretch};
  }

 private:
  static constexpr std::size_t kSlots = 251;
  std::vector<Slot> slots_;
};

}  // namespace

// Stretches are cut at character boundaries, so a lone lead byte in find or replacement rules an
// entry out, as does an empty find.
bool ReplacementGroup::CanShareStretches(const ReplacementEntry& entry) {
  return !entry.find.empty() && !HasLoneLeadByte(entry.find) && !HasLoneLeadByte(entry.replacement);
}

ReplacementGroup::ReplacementGroup(std::vector<ReplacementEntry> entries, bool byStretches)
    : entries_(std::move(entries)), byStretches_(byStretches) {
  if (!byStretches_) return;
  twoByteFindCharacters_.assign(kCharacterCodes / 64, 0);
  std::vector<unsigned> wholeFinds;  // characters that are a whole find text
  for (std::size_t j = 0; j < entries_.size(); ++j) {
    const std::string& find = entries_[j].find;
    const bool fold = !entries_[j].caseSensitive;
    const std::uint64_t bit = std::uint64_t{1} << j;
    // The cases byte k of the find text matches.
    std::vector<std::vector<unsigned char>> cases(find.size());
    for (std::size_t i = 0; i < find.size(); i += CharLengthAt(find, i)) {
      const auto b = static_cast<unsigned char>(find[i]);
      if (CharLengthAt(find, i) == 2) {
        const unsigned code = b << 8 | static_cast<unsigned char>(find[i + 1]);
        twoByteFindCharacters_[code / 64] |= std::uint64_t{1} << (code % 64);
        if (find.size() == 2) wholeFinds.push_back(code);
        // Case folding covers only one-byte letters, so a two-byte character's own bytes are its
        // only cases.
        cases[i] = {b};
        cases[i + 1] = {static_cast<unsigned char>(find[i + 1])};
        continue;
      }
      // A letter under folding matches its lower (b | 0x20) and upper (b & ~0x20) forms; 'k' gives
      // 'k' and 'K'.
      cases[i] = fold && IsAsciiLetter(b) ? std::vector<unsigned char>{static_cast<unsigned char>(b | 0x20),
                                                                       static_cast<unsigned char>(b & ~0x20)}
                                          : std::vector<unsigned char>{b};
      for (const unsigned char c : cases[i]) {
        // Kind 1 marks a byte that occurs in some find; values from 2 up are set later for stored
        // alone results.
        oneByteKinds_[c] = std::max<std::uint8_t>(oneByteKinds_[c], 1);
        if (find.size() == 1) wholeFinds.push_back(c);
      }
    }
    if (find.size() == 1) {
      for (const unsigned char c : cases[0]) byOnlyByte_[c] |= bit;
      continue;
    }
    // Longer finds are indexed by every case of their last two bytes: 'Ab' folded sets bit j at
    // the hashes of ab, aB, Ab and AB.
    for (const unsigned char first : cases[find.size() - 2]) {
      for (const unsigned char second : cases[find.size() - 1]) byLastTwoBytes_[PairHash(first, second)] |= bit;
    }
  }
  // A character alone changes only under a find text that is that character.
  std::sort(wholeFinds.begin(), wholeFinds.end());
  wholeFinds.erase(std::unique(wholeFinds.begin(), wholeFinds.end()), wholeFinds.end());
  std::string text;
  std::string spare;
  constexpr std::size_t kLongestAloneResult = 4096;
  // Each whole-find character runs once through all entries in order, so a stretch of that
  // character alone needs no entries later.
  for (const unsigned code : wholeFinds) {
    text = CharacterText(code);
    bool replaced = false;
    for (const ReplacementEntry& entry : entries_) {
      // A chain that grows past 4096 bytes is cut short; the character then goes to aloneOnDemand_
      // and is worked out at each occurrence instead.
      if (text.size() > kLongestAloneResult) break;
      if (!ReplaceAllInto(text, entry.find, entry.replacement, entry.caseSensitive, spare)) continue;
      std::swap(text, spare);
      replaced = true;
    }
    if (text.size() > kLongestAloneResult) {
      aloneOnDemand_.push_back(code);  // in code order, as wholeFinds is
      continue;
    }
    // Nothing is stored when no entry matched or the chain gave the character back; such a
    // character alone is left as it is.
    if (!replaced || text == CharacterText(code)) continue;
    if (code >= 0x100) {
      twoByteAloneResults_.emplace_back(code, text);  // in code order, as wholeFinds is
    } else {
      oneByteAloneResults_.push_back(text);
      // The kind points into oneByteAloneResults_ offset by 2: the first stored result gives kind
      // 2, read back as index 0 by AloneResult.
      oneByteKinds_[code] = static_cast<std::uint8_t>(oneByteAloneResults_.size() + 1);
    }
  }
}

const std::string* ReplacementGroup::AloneResult(unsigned code) const {
  if (code < 0x100) return oneByteKinds_[code] >= 2 ? &oneByteAloneResults_[oneByteKinds_[code] - 2] : nullptr;
  const auto found = std::lower_bound(twoByteAloneResults_.begin(), twoByteAloneResults_.end(), code,
                                      [](const auto& result, unsigned sought) { return result.first < sought; });
  return found != twoByteAloneResults_.end() && found->first == code ? &found->second : nullptr;
}

bool ReplacementGroup::IsFindCharacter(unsigned code) const {
  return code < 0x100 ? oneByteKinds_[code] != 0 : (twoByteFindCharacters_[code / 64] >> (code % 64)) & 1;
}

bool ReplacementGroup::Apply(std::string& text, std::string& spare) const {
  if (byStretches_) {
    switch (ApplyByStretches(text, spare)) {
      case Outcome::kUnchanged:
        return false;
      case Outcome::kChanged:
        std::swap(text, spare);
        return true;
      case Outcome::kLoneLeadByte:
        break;
    }
  }
  return ApplyEntriesInOrder(entries_, text, spare);
}

// Returns the first position from i that starts a find character, or size; afterLoneLead records
// the position just past each lone lead byte skipped.
std::size_t ReplacementGroup::NextStretch(const unsigned char* bytes, std::size_t size, std::size_t i,
                                          std::size_t& afterLoneLead) const {
  while (i < size) {
    const unsigned b = bytes[i];
    if (!IsGbkLeadByte(static_cast<unsigned char>(b))) {
      if (oneByteKinds_[b] != 0) return i;
      ++i;
    } else if (i + 1 == size || !IsGbkTrailByte(bytes[i + 1])) {
      afterLoneLead = ++i;
    } else {
      if (IsFindCharacter(b << 8 | bytes[i + 1])) return i;
      i += 2;
    }
  }
  return size;
}

std::size_t ReplacementGroup::StretchEnd(const unsigned char* bytes, std::size_t size, std::size_t i) const {
  unsigned code = 0;
  std::size_t length = 0;
  while (i < size && CharacterAt(bytes, size, i, code, length) && IsFindCharacter(code)) i += length;
  return i;
}

ReplacementGroup::Outcome ReplacementGroup::ApplyByStretches(std::string_view text, std::string& out) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::string stretchResult;
  std::string stretchSpare;
  StretchMemo memo;
  bool changed = false;
  std::size_t copied = 0;                              // text before this is in `out` once something changed
  std::size_t afterLoneLead = std::string_view::npos;  // where the last lone lead byte ends
  for (std::size_t start = NextStretch(bytes, size, 0, afterLoneLead); start < size;
       start = NextStretch(bytes, size, start, afterLoneLead)) {
    // The next search resumes at this end, because start is set to end below.
    const std::size_t end = StretchEnd(bytes, size, start);
    const std::string_view stretch = text.substr(start, end - start);
    const std::size_t first = start;
    start = end;
    std::string_view result;
    if (stretch.size() == CharLengthAt(stretch, 0)) {
      unsigned code = 0;
      std::size_t length = 0;
      CharacterAt(bytes, size, first, code, length);
      if (const std::string* alone = AloneResult(code)) {
        result = *alone;
      } else if (std::binary_search(aloneOnDemand_.begin(), aloneOnDemand_.end(), code)) {
        if (!ApplyToStretch(stretch, stretchResult, stretchSpare)) continue;
        result = stretchResult;
      } else {
        continue;
      }
    } else if (stretch.size() <= StretchMemo::kLongestStretch) {
      // A miss recomputes the stretch and overwrites the slot, whatever stretch it held.
      auto [slot, known] = memo.Find(stretch);
      if (!known) {
        slot->stretch = stretch;
        slot->changed = ApplyToStretch(stretch, slot->result, stretchSpare);
      }
      if (!slot->changed) continue;
      result = slot->result;
    } else {
      if (!ApplyToStretch(stretch, stretchResult, stretchSpare)) continue;
      result = stretchResult;
    }
    // A lone lead byte could pair up with what the entries write after it.
    if (first == afterLoneLead) return Outcome::kLoneLeadByte;
    if (!changed) {
      out.clear();
      out.reserve(size + size / 8);
      changed = true;
    }
    out.append(text, copied, first - copied);
    out.append(result);
    copied = end;
  }
  if (!changed) return Outcome::kUnchanged;
  out.append(text, copied);
  return Outcome::kChanged;
}

// Returns whether any entry replaced something; result then holds the stretch after every entry
// that matched.
bool ReplacementGroup::ApplyToStretch(std::string_view stretch, std::string& result, std::string& spare) const {
  std::uint64_t pending = EntriesThatMayOccur(stretch);
  if (pending == 0) return false;
  result.assign(stretch);
  bool replaced = false;
  // countr_zero picks the lowest pending index, so entries run in table order, and pending &=
  // pending - 1 drops that index.
  while (pending != 0) {
    const int j = std::countr_zero(pending);
    pending &= pending - 1;
    const ReplacementEntry& entry = entries_[static_cast<std::size_t>(j)];
    if (!ReplaceAllInto(result, entry.find, entry.replacement, entry.caseSensitive, spare)) continue;
    std::swap(result, spare);
    replaced = true;
    // What the replacement wrote may bring later entries into play.
    const std::uint64_t later = j + 1 == kMaxEntries ? 0 : ~std::uint64_t{0} << (j + 1);
    // Candidates are recomputed on the new text but limited to later entries, so an earlier entry
    // never runs again, as in the plain order.
    pending = EntriesThatMayOccur(result) & later;
  }
  return replaced;
}

// Returns a superset of the entries that can match: one-byte finds by any byte present, longer
// finds by their last two bytes appearing next to each other (hashed). A false candidate only
// costs a search that finds nothing.
std::uint64_t ReplacementGroup::EntriesThatMayOccur(std::string_view stretch) const {
  if (stretch.empty()) return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(stretch.data());
  std::uint64_t entries = byOnlyByte_[bytes[0]];
  for (std::size_t i = 1; i < stretch.size(); ++i)
    entries |= byOnlyByte_[bytes[i]] | byLastTwoBytes_[PairHash(bytes[i - 1], bytes[i])];
  return entries;
}

#include "core/replacement_table.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/text_primitives.h"
#include "services/gbk_codec.h"

namespace {

using EntrySet = std::uint64_t;  // bit k: entry k of a table
constexpr std::size_t kMaxScannedEntries = 64;

bool IsAsciiLetter(unsigned char b) { return (b | 0x20) >= 'a' && (b | 0x20) <= 'z'; }
unsigned char ByteAt(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// A lead byte at the very end that stands alone only because nothing follows:
// inserted into a text it could pair with the next byte and shift every
// character after it.
bool EndsInOpenLeadByte(std::string_view text) {
  if (text.empty()) return false;
  const std::size_t last = text.size() - 1;
  return IsGbkLeadByte(ByteAt(text, last)) && BoundaryAtOrAfter(text, 0, last) == last;
}

// The entries applied one after the other, the way ReplaceAll would, but with
// the work limited to the places where an entry occurs.
//
// A separator is a byte that no find text and no replacement holds and that is
// never part of a two-byte character. No entry can match across one, none is
// ever removed or added, and each stands at character boundaries on both
// sides, so the table gives the same text when it is applied to each piece
// between separators on its own. One scan finds the first place where any
// entry occurs; the pieces before it are kept as they are, and the piece
// around it gets the entries in order, each only when it occurs there at its
// turn (the piece is scanned again after every entry that changed it, since a
// replacement may join the parts of a later find text).
class TableScan {
 public:
  explicit TableScan(const ReplacementTable& table) : table_(table) {
    usable_ = table.size() <= kMaxScannedEntries;
    for (int b = 0; b < 256; ++b) separator_[b] = b < 0x40 || b == 0x7F || b == 0xFF;
    for (std::size_t k = 0; k < table.size() && usable_; ++k) {
      const ReplacementEntry& entry = table[k];
      if (EndsInOpenLeadByte(entry.find) || EndsInOpenLeadByte(entry.replacement)) usable_ = false;
      for (const char c : entry.find) separator_[static_cast<unsigned char>(c)] = false;
      for (const char c : entry.replacement) separator_[static_cast<unsigned char>(c)] = false;
      if (entry.find.empty()) continue;  // ReplaceAll leaves the text as it is
      const unsigned char first = ByteAt(entry.find, 0);
      startsWith_[first] |= EntrySet{1} << k;
      if (!entry.caseSensitive && IsAsciiLetter(first)) startsWith_[first ^ 0x20] |= EntrySet{1} << k;
    }
  }

  bool Usable() const { return usable_; }

  std::string Apply(std::string text) const {
    std::string out;
    std::size_t copied = 0;  // the bytes before this are in `out`
    for (std::size_t at = 0; at < text.size();) {
      if (FirstMatchAt(text, at, ~EntrySet{0}) == table_.size()) {
        at += CharLengthAt(text, at);
        continue;
      }
      std::size_t begin = at;
      while (begin > copied && !separator_[ByteAt(text, begin - 1)]) --begin;
      std::size_t end = at;
      while (end < text.size() && !separator_[ByteAt(text, end)]) ++end;
      if (out.empty()) out.reserve(text.size() + text.size() / 8);
      out.append(text, copied, begin - copied);
      AppendPiece(std::string_view(text).substr(begin, end - begin), out);
      copied = at = end;
    }
    if (copied == 0) return text;  // no entry occurs: no copy
    out.append(text, copied);
    return out;
  }

 private:
  // Whether entry k's find text stands at the boundary `at`, with the rule of
  // FindFromBoundary: one-byte letters in any case when the entry ignores case.
  bool MatchesAt(std::string_view text, std::size_t at, std::size_t k) const {
    const std::string& find = table_[k].find;
    if (text.size() - at < find.size()) return false;
    const bool fold = !table_[k].caseSensitive;
    for (std::size_t i = 0; i < find.size();) {
      if (CharLengthAt(find, i) == 2) {
        if (std::memcmp(text.data() + at + i, find.data() + i, 2) != 0) return false;
        i += 2;
        continue;
      }
      const unsigned char a = ByteAt(text, at + i);
      const unsigned char b = ByteAt(find, i);
      if (a != b && !(fold && IsAsciiLetter(b) && (a | 0x20) == (b | 0x20))) return false;
      ++i;
    }
    return true;
  }

  // The lowest of `wanted` whose find text stands at `at`, or table_.size().
  std::size_t FirstMatchAt(std::string_view text, std::size_t at, EntrySet wanted) const {
    for (EntrySet candidates = startsWith_[ByteAt(text, at)] & wanted; candidates != 0;
         candidates &= candidates - 1) {
      const auto k = static_cast<std::size_t>(std::countr_zero(candidates));
      if (MatchesAt(text, at, k)) return k;
    }
    return table_.size();
  }

  // The entries of `wanted` that occur in `piece`.
  EntrySet Occurring(std::string_view piece, EntrySet wanted) const {
    EntrySet found = 0;
    for (std::size_t at = 0; at < piece.size() && wanted != 0; at += CharLengthAt(piece, at)) {
      for (std::size_t k = FirstMatchAt(piece, at, wanted); k < table_.size(); k = FirstMatchAt(piece, at, wanted)) {
        found |= EntrySet{1} << k;
        wanted &= ~(EntrySet{1} << k);
      }
    }
    return found;
  }

  void AppendPiece(std::string_view piece, std::string& out) const {
    std::string current(piece);
    std::string next;
    for (EntrySet pending = Occurring(current, ~EntrySet{0}); pending != 0;) {
      const auto k = static_cast<std::size_t>(std::countr_zero(pending));
      pending &= pending - 1;
      if (!ReplaceInto(current, table_[k], next)) continue;
      current.swap(next);
      pending = Occurring(current, k + 1 < kMaxScannedEntries ? ~EntrySet{0} << (k + 1) : 0);
    }
    out += current;
  }

  // ReplaceAll of one entry into `out`; false, with `out` untouched, when the
  // find text does not occur.
  static bool ReplaceInto(std::string_view text, const ReplacementEntry& entry, std::string& out) {
    std::size_t at = FindFromBoundary(text, entry.find, 0, !entry.caseSensitive);
    if (at == std::string_view::npos) return false;
    out.clear();
    std::size_t done = 0;
    for (; at != std::string_view::npos; at = FindFromBoundary(text, entry.find, done, !entry.caseSensitive)) {
      out.append(text, done, at - done);
      out.append(entry.replacement);
      done = at + entry.find.size();
    }
    out.append(text, done);
    return true;
  }

  const ReplacementTable& table_;
  bool usable_ = true;
  std::array<EntrySet, 256> startsWith_{};  // entries whose find text may begin with the byte
  std::array<bool, 256> separator_{};
};

}  // namespace

ReplacementTable GbkTable(std::initializer_list<ReplacementEntry> utf8Entries) {
  ReplacementTable table;
  table.reserve(utf8Entries.size());
  for (const ReplacementEntry& entry : utf8Entries)
    table.push_back({Utf8ToGbk(entry.find), Utf8ToGbk(entry.replacement), entry.caseSensitive});
  return table;
}

std::string ApplyReplacementTable(std::string text, const ReplacementTable& table) {
  const TableScan scan(table);
  if (scan.Usable()) return scan.Apply(std::move(text));
  return ApplyEntryByEntry(std::move(text), table);
}

std::string ApplyEntryByEntry(std::string text, const ReplacementTable& table) {
  for (const ReplacementEntry& entry : table) {
    // Most entries find nothing in a given text: a search alone is much cheaper
    // than building an unchanged copy of a whole page.
    if (FindFromBoundary(text, entry.find, 0, !entry.caseSensitive) == std::string::npos) continue;
    text = ReplaceAll(text, entry.find, entry.replacement, entry.caseSensitive);
  }
  return text;
}

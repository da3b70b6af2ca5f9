#include "play/combination_table.h"

#include <algorithm>
#include <cstring>

#include "ui/record_sort.h"
#include "wheellib/library_format.h"

using wheellib::GetWord;
using wheellib::PutWord;

namespace play {

namespace {

uint8_t* Entry(CombinationTable& table, int index) {
  return &table.entries[static_cast<size_t>(index - 1) * kCombinationEntrySize];
}
const uint8_t* Entry(const CombinationTable& table, int index) {
  return &table.entries[static_cast<size_t>(index - 1) * kCombinationEntrySize];
}

// A key's three bytes as one number, so that numbers order keys as their bytes do.
uint32_t KeyValue(const uint8_t* key) {
  return static_cast<uint32_t>(key[0]) << 16 | static_cast<uint32_t>(key[1]) << 8 | key[2];
}

// The place (1-based) of the first entry from place `first` + 1 on whose key is not below
// `wanted`, looking at `length` entries; the place after them when there is none. A binary
// search whose steps choose by a conditional move rather than a jump.
int LowerBound(const CombinationTable& table, uint32_t wanted, size_t first, size_t length) {
  while (length > 1) {
    const size_t half = length / 2;
    first += KeyValue(Entry(table, static_cast<int>(first + half + 1))) < wanted ? half : 0;
    length -= half;
  }
  if (length == 1 && KeyValue(Entry(table, static_cast<int>(first + 1))) < wanted) ++first;
  return static_cast<int>(first) + 1;
}

// The byte the keys are grouped by: the first, or for pairs, whose first byte is always 0,
// the second.
size_t GroupByte(const CombinationTable& table, uint32_t key) {
  return (table.mode == kPairs ? key >> 8 : key >> 16) & 0xFF;
}

// Among the keys that share the group byte of `wanted`.
int PlaceOf(const CombinationTable& table, uint32_t wanted) {
  const size_t byte = GroupByte(table, wanted);
  const size_t first = table.first_with_byte[byte];
  return LowerBound(table, wanted, first, table.first_with_byte[byte + 1] - first);
}

// Among the keys that share the first two bytes of `wanted`; for a full table only.
int PlaceInFullTable(CombinationTable& table, uint32_t wanted) {
  std::vector<uint16_t>& index = table.first_with_prefix;
  if (index.empty()) {
    index.assign(65537, 0);
    for (int i = 1; i <= table.count; ++i) ++index[(KeyValue(Entry(table, i)) >> 8) + 1];
    for (size_t prefix = 1; prefix < index.size(); ++prefix) index[prefix] += index[prefix - 1];
  }
  const size_t prefix = wanted >> 8;
  return LowerBound(table, wanted, index[prefix], index[prefix + 1] - index[prefix]);
}

void ResetCounting(CombinationTable& table) {
  table.not_counted = 0;
  table.count = 0;
  table.first_with_byte.fill(0);
  table.first_with_prefix.clear();
}

}  // namespace

CombinationKey MakeCombinationKey(int numbers_used, int p1, int p2, int p3) {
  auto complement = [&](int position) { return static_cast<uint8_t>(numbers_used - position); };
  if (p1 > p2) std::swap(p1, p2);
  if (p3 == 0) return {0, complement(p2), complement(p1)};
  if (p2 > p3) std::swap(p2, p3);
  if (p1 > p2) std::swap(p1, p2);
  return {complement(p3), complement(p2), complement(p1)};
}

void CountCombination(CombinationTable& table, const CombinationKey& key) {
  const uint32_t wanted = KeyValue(key.data());
  const bool full = table.count >= kCombinationCapacity;
  const int lo = full ? PlaceInFullTable(table, wanted) : PlaceOf(table, wanted);
  if (lo > table.count || KeyValue(Entry(table, lo)) != wanted) {
    if (full) {
      ++table.not_counted;
      return;
    }
    uint8_t* at = Entry(table, lo);
    std::memmove(at + kCombinationEntrySize, at,
                 static_cast<size_t>(table.count - lo + 1) * kCombinationEntrySize);
    std::copy(key.begin(), key.end(), at);
    PutWord(at + 3, 0);
    ++table.count;
    for (size_t byte = GroupByte(table, wanted) + 1; byte < table.first_with_byte.size(); ++byte) {
      ++table.first_with_byte[byte];
    }
  }
  uint8_t* entry = Entry(table, lo);
  PutWord(entry + 3, static_cast<uint16_t>(GetWord(entry + 3) + 1));
}

CombinationEntry EntryAt(const CombinationTable& table, int index, int numbers_used) {
  CombinationEntry result;
  if (index < 1 || index > table.count) return result;
  const uint8_t* entry = Entry(table, index);
  result.frequency = GetWord(entry + 3);
  result.positions = {numbers_used - entry[2], numbers_used - entry[1],
                      table.mode == kTriads ? numbers_used - entry[0] : 0};
  return result;
}

void BuildCombinationList(CombinationTable& table, CombinationMode mode, const WheelGames& wheel,
                          const std::function<void(int game)>& after_game) {
  ResetCounting(table);
  table.list_top = 0;
  table.list_cursor = 1;
  table.mode = mode;
  const int k = wheel.pick_size;
  if (k < 1) return;
  const int games = static_cast<int>(wheel.games.size() / static_cast<size_t>(k));
  const int n = wheel.numbers_used;
  for (int g = 0; g < games; ++g) {
    const uint8_t* game = &wheel.games[static_cast<size_t>(g) * static_cast<size_t>(k)];
    // Places are 0-based here: the ordinary ones are P..k-1.
    for (int j = wheel.power_numbers; j <= k - mode; ++j) {
      for (int l = j + 1; l <= k - mode + 1; ++l) {
        if (mode == kPairs) {
          CountCombination(table, MakeCombinationKey(n, game[j], game[l]));
          continue;
        }
        for (int q = l + 1; q < k; ++q) {
          CountCombination(table, MakeCombinationKey(n, game[j], game[l], game[q]));
        }
      }
    }
    if (after_game) after_game(g + 1);
  }
  // Frequency (the last two bytes) first, then the complemented positions: one descending
  // sort of the whole entry read from its last byte.
  ui::SortRecords(table.entries, table.count, static_cast<int>(kCombinationEntrySize), 0,
                  static_cast<uint16_t>(kCombinationEntrySize | ui::kKeyLeastSignificantFirst |
                                        ui::kKeyDescending));
}

}  // namespace play

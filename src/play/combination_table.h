// The pair and triad statistics of a wheel: which pairs or triads of ordinary positions stand
// together in the most games. They are counted in one fixed work area of 32,764 bytes: a
// 9-byte head and at most 6,551 entries of 5 bytes (a 3-byte key, a 16-bit frequency). A
// combination that finds the table full is tallied as not counted.
//
// A key holds the complements N - p of its positions: (N - p3, N - p2, N - p1) for a triad
// p1 < p2 < p3, (0, N - p2, N - p1) for a pair. While counting, the entries are kept in
// ascending key order; afterwards they are sorted by frequency, most frequent first, ties by
// the first position, then the second, then the third, ascending.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace play {

constexpr size_t kCombinationTableSize = 32764;
constexpr size_t kCombinationHeadSize = 9;
constexpr size_t kCombinationEntrySize = 5;
constexpr int kCombinationCapacity = 6551;

enum CombinationMode : uint8_t { kNothingBuilt = 0, kPairs = 2, kTriads = 3 };

using CombinationKey = std::array<uint8_t, 3>;

struct CombinationTable {
  uint16_t not_counted = 0;
  uint16_t count = 0;
  int16_t list_top = 0;     // the list display's scroll position, kept between displays
  int16_t list_cursor = 0;  // its highlighted row
  uint8_t mode = kNothingBuilt;
  std::array<uint8_t, kCombinationCapacity * kCombinationEntrySize> entries{};
  // Beside the work area, kept by CountCombination so that a search looks only among the keys
  // that share its first byte (the second for pairs; its first two bytes once the table is
  // full and no key joins it any more): where those keys begin, from 0. A large wheel's
  // triads search the table some hundred thousand times.
  std::array<uint16_t, 257> first_with_byte{};
  std::vector<uint16_t> first_with_prefix;  // 65,537 places, made when the table runs full
};
static_assert(kCombinationHeadSize + kCombinationCapacity * kCombinationEntrySize ==
              kCombinationTableSize);

// The key of positions p1 < p2 (< p3) of a wheel of N numbers; p3 = 0 makes a pair.
CombinationKey MakeCombinationKey(int numbers_used, int p1, int p2, int p3 = 0);
void CountCombination(CombinationTable& table, const CombinationKey& key);

// One entry as the list shows it: its frequency and its positions, lowest first (the third 0
// for a pair).
struct CombinationEntry {
  int frequency = 0;
  std::array<int, 3> positions{};
};
// Entry 1..count.
CombinationEntry EntryAt(const CombinationTable& table, int index, int numbers_used);

// The wheel a list is counted from: G games of k positions, the first P of each the power
// positions, which take no part.
struct WheelGames {
  std::span<const uint8_t> games;
  int pick_size = 0;
  int power_numbers = 0;
  int numbers_used = 0;
};

// Empties the table and counts the pairs or triads of every game, then sorts them for the
// list. `after_game` (when set) is told the number of each game counted.
void BuildCombinationList(CombinationTable& table, CombinationMode mode, const WheelGames& wheel,
                          const std::function<void(int game)>& after_game = {});

}  // namespace play

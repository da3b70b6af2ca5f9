// Chooses the most compact way to store a wheel's games and encodes them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace wheellib {

struct StoredBlock {
  uint8_t method = 0;  // 1 position offsets, 2 bitmaps, 3 index gaps
  std::vector<uint8_t> bytes;
};

// Index gaps are only tried up to this many combinations, as they were when the method was
// chosen by stepping through every combination.
constexpr uint64_t kGapsCombinationLimit = 600000;

// `games` holds `game_count` games of `pick` ascending positions from 1..`numbers` (the stored
// dimensions, power positions removed).
StoredBlock StoreGames(std::span<const uint8_t> games, int numbers, int pick, int game_count);

}  // namespace wheellib

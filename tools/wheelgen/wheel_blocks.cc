/*
 * Converts between a wheel's games and the search's bit blocks. StoredProblem shifts every
 * dimension down by the power count. GameBlock packs a game's stored positions into bits, and
 * AppendBlockGames turns blocks back into games headed by positions 1..P.
 */
#include "wheelgen/wheel_blocks.h"

#include <algorithm>
#include <bit>

namespace wheelgen {

CoverProblem StoredProblem(const Wheel& wheel) {
  const int p = wheel.power_numbers;
  return {wheel.numbers_used - p, wheel.pick_size - p, wheel.win_size - p, wheel.right_size - p};
}

uint64_t GameBlock(const Wheel& wheel, int game) {
  uint64_t block = 0;
  const size_t start = static_cast<size_t>(game) * wheel.pick_size;
  for (int i = wheel.power_numbers; i < wheel.pick_size; ++i) {
    // With P = 1, position 5 becomes bit 3.
    block |= uint64_t{1} << (wheel.positions[start + i] - wheel.power_numbers - 1);
  }
  return block;
}

void AppendBlockGames(Wheel& wheel, const std::vector<uint64_t>& blocks) {
  std::vector<std::vector<uint8_t>> games;
  for (uint64_t block : blocks) {
    std::vector<uint8_t> game;
    for (int p = 1; p <= wheel.power_numbers; ++p) game.push_back(static_cast<uint8_t>(p));
    // Clearing the lowest set bit each turn visits the bits in ascending order, so bit 3 with P =
    // 1 gives position 5.
    for (uint64_t rest = block; rest != 0; rest &= rest - 1) {
      game.push_back(static_cast<uint8_t>(std::countr_zero(rest) + 1 + wheel.power_numbers));
    }
    games.push_back(std::move(game));
  }
  // Only the new games are sorted; games already in the wheel stay ahead of them.
  std::sort(games.begin(), games.end());
  for (const auto& game : games)
    wheel.positions.insert(wheel.positions.end(), game.begin(), game.end());
}

}  // namespace wheelgen

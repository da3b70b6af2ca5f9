/*
 * Converts a wheel's games between three forms: a Wheel's flat positions, 64-bit blocks of the
 * stored points, and Designs. In a Wheel each game is pick_size consecutive positions, the power
 * positions 1..P first and then stored point i at position i + P + 1. AppendGame is the only
 * writer of positions, and BlockPoints turns a mask into its points in ascending order for both
 * the wheel and the design builders.
 */
#include "wheels/search/wheel_blocks.h"

#include <algorithm>
#include <bit>

namespace wheels {

namespace {

// Appends one game: the power positions, then the stored points (0-based) after them.
template <typename Points>
void AppendGame(Wheel& wheel, const Points& points) {
  // Every game repeats the same power positions 1..P before its own points, so a reader can skip
  // the first P positions of each game.
  for (int p = 1; p <= wheel.power_numbers; ++p) wheel.positions.push_back(static_cast<uint8_t>(p));
  for (int point : points) {
    wheel.positions.push_back(static_cast<uint8_t>(point + wheel.power_numbers + 1));
  }
}

// Each pass records the lowest set bit and then clears it, so the points come out ascending: block
// 0b1010 gives {1, 3}, and block 0 gives none.
std::vector<int> BlockPoints(uint64_t block) {
  std::vector<int> points;
  for (; block != 0; block &= block - 1) points.push_back(std::countr_zero(block));
  return points;
}

}  // namespace

CoverProblem StoredProblem(const Wheel& wheel) {
  const int p = wheel.power_numbers;
  return {wheel.numbers_used - p, wheel.pick_size - p, wheel.win_size - p, wheel.right_size - p};
}

std::vector<uint64_t> WheelBlocks(const Wheel& wheel) {
  std::vector<uint64_t> blocks;
  for (int game = 0; game < wheel.GameCount(); ++game) {
    uint64_t block = 0;
    // Games lie back to back with pick_size positions each; the loop skips the P power positions,
    // and with P = 1 position 5 becomes bit 3.
    const size_t start = static_cast<size_t>(game) * wheel.pick_size;
    for (int i = wheel.power_numbers; i < wheel.pick_size; ++i) {
      block |= uint64_t{1} << (wheel.positions[start + i] - wheel.power_numbers - 1);
    }
    blocks.push_back(block);
  }
  return blocks;
}

void AppendBlockGames(Wheel& wheel, const std::vector<uint64_t>& blocks) {
  std::vector<std::vector<int>> games;
  for (uint64_t block : blocks) games.push_back(BlockPoints(block));
  // Lexicographic order of the ascending point lists puts the games in ascending order of their
  // positions; duplicate blocks stay.
  std::sort(games.begin(), games.end());
  for (const auto& game : games) AppendGame(wheel, game);
}

Wheel BlocksAsWheel(const CoverProblem& problem, const std::vector<uint64_t>& blocks) {
  Wheel wheel;
  wheel.pick_size = problem.block_size;
  wheel.numbers_used = problem.points;
  wheel.win_size = problem.win;
  wheel.right_size = problem.right;
  AppendBlockGames(wheel, blocks);
  return wheel;
}

std::vector<uint64_t> DesignBlocks(const Design& design) {
  std::vector<uint64_t> blocks;
  for (int b = 0; b < design.BlockCount(); ++b) {
    uint64_t block = 0;
    // Design points are already 0-based, so a point is its own bit, unlike the shift by P + 1 in
    // WheelBlocks.
    for (uint8_t point : design.Block(b)) block |= uint64_t{1} << point;
    blocks.push_back(block);
  }
  return blocks;
}

Design DesignOfBlocks(int points, int block_size, const std::vector<uint64_t>& blocks,
                      std::string method) {
  Design design;
  design.points = points;
  design.block_size = block_size;
  design.method = std::move(method);
  for (uint64_t block : blocks) design.AddBlock(BlockPoints(block));
  SortBlocks(design);
  return design;
}

void AppendDesignGames(Wheel& wheel, const Design& design) {
  for (int b = 0; b < design.BlockCount(); ++b) AppendGame(wheel, design.Block(b));
}

}  // namespace wheels

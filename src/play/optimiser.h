// The optimiser: rearranges the player's numbers over a wheel's ordinary positions so that the
// ticket sums come as close to a centre as they can (best average) or lie in the narrowest
// band (best spread). The set of numbers stays the same and the power numbers stay where they
// are.
//
// The search is a fixed schedule of transpositions: it scores the starting order, shuffles
// the order once, then scores every order reached by one further swap: first the symmetric
// pairs (2, nn), (3, nn - 1), ..., then every pair (i, j) with i != j, row by row. The swaps
// accumulate, so every trial differs from the one before in two places; nn numbers take
// 1 + (nn - 1) div 2 + nn (nn - 1) trials.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace play {

enum class OptimiseMode : int { kBestAverage = 0, kBestSpread = 1 };

// A random integer 0..n-1; the caller seeds it (the clock in the program, a fixed seed in
// tests and benchmarks).
using RandomBelow = std::function<int(int n)>;

// What a search works on: the wheel's games without their power positions (each game `pick`
// strictly ascending positions 1..nn), the starting order of the nn numbers on those
// positions, the sum of the power numbers that every ticket holds, and the centre.
struct OrderSearch {
  std::span<const uint8_t> games;
  int pick = 0;
  std::span<const uint8_t> order;
  int power_sum = 0;
  int centre = 0;
  OptimiseMode mode = OptimiseMode::kBestAverage;
};

// The best order found and how its tickets score: 8 x the distances of the ticket sums from
// the centre, the spread (highest - lowest sum), the lowest and the highest sum.
struct OrderFound {
  std::vector<uint8_t> order;
  int64_t score = 0;
  int spread = 0;
  int lowest = 0;
  int highest = 0;
  int64_t trials = 0;
  bool operator==(const OrderFound&) const = default;
};

// The trials the schedule makes for nn numbers; 0 for fewer than two numbers, which leave
// nothing to rearrange.
int64_t TrialCount(int numbers);

// The search, scoring each trial from the tickets its swap touched: a ticket's sum changes
// only when its game holds exactly one of the two swapped positions. With fewer than two
// numbers it makes no trial and gives back the starting order with nothing scored. Throws
// std::invalid_argument when a game is not `pick` ascending positions from 1..nn.
OrderFound SearchBestOrder(const OrderSearch& search, const RandomBelow& random);

// The same search expanding every ticket of every trial into `tickets` (at least
// games.size() bytes); the reference the incremental search must agree with.
OrderFound SearchBestOrderByExpansion(const OrderSearch& search, const RandomBelow& random,
                                      std::span<uint8_t> tickets);

// A played wheel to rearrange: its games (G games of k positions, the power positions 1..P
// first in each), and the player's numbers as a number list (count byte, then the number at
// position p in byte p).
struct WheelToOptimise {
  std::span<uint8_t> games;
  int pick_size = 0;
  int power_numbers = 0;
  int numbers_used = 0;
  std::span<uint8_t> numbers;
};

// Rearranges for tickets close to the centre of a pool of 1..pool (SumCentre). Puts the best
// order found into positions P+1..N of the number list and leaves the games
// sorted ascending, with their power positions kept. Nothing is touched, and false comes
// back, when fewer than two ordinary positions leave nothing to rearrange or the sizes do not
// fit the spans.
bool OptimiseWheel(const WheelToOptimise& wheel, int pool, OptimiseMode mode,
                   const RandomBelow& random);

}  // namespace play

// How much of the draws a wheel wins, guaranteed or not: for every M up to the pick size k, how
// many of the draws with M right hold at least W of them in one game, for every W up to M.
//
// One depth-first walk (held_subset_walk.h) visits every set of up to k' drawn stored positions
// in lexicographic order and finds each set's best hit (the most of its numbers one game holds):
// a j-subset of the drawn set lies in a game exactly when it is marked in the table of the
// games' j-subsets. The power positions are always among the drawn numbers, as in the prize
// analysis.
#pragma once

#include <cstdint>
#include <vector>

#include "wheels/core/wheel.h"

namespace wheels {

struct Coverage {
  bool too_large = false;  // the walk could take too long; nothing was counted
  int pick_size = 0;
  int power_numbers = 0;
  // draws[M]: the sets of M drawn numbers among those played (0 when M is below the power
  // numbers, which are always drawn); winning[M][W]: those that hold W of them in one game;
  // 0 <= W <= M <= k.
  std::vector<uint64_t> draws;
  std::vector<std::vector<uint64_t>> winning;

  bool Guaranteed(int win, int right) const {
    return draws[right] > 0 && winning[right][win] == draws[right];
  }
};

// Sets the walk may visit at most; a wheel whose walk would visit more is refused.
inline constexpr uint64_t kMaxCoverageWalk = 2'000'000'000ULL;

// `wheel` must pass ValidateWheel (its win and right sizes do not matter).
Coverage MeasureCoverage(const Wheel& wheel);

}  // namespace wheels

// The j-subsets of a wheel's stored positions that its games hold, marked by colex rank (the sum
// of binomial(e_i, i) over the subset's points e_1 < e_2 < ... counted from 0). The exhaustive
// walks over the draws look these up to learn, without visiting the games, whether a game holds
// a given subset of the drawn numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "wheels/core/point_sets.h"
#include "wheels/core/wheel.h"

namespace wheels {

struct SubsetMarks {
  bool dense = true;  // a bit per subset; else the marked ranks, sorted
  std::vector<uint64_t> bits;
  std::vector<uint64_t> sorted;

  bool Has(uint64_t rank) const;
};

// The `size`-subsets of the stored positions (0-based, the power positions left out) that some
// game of `wheel` holds. `ranks` must reach `size`.
SubsetMarks MarkGameSubsets(const Wheel& wheel, int size, const SubsetRanks& ranks);

}  // namespace wheels

// The sum construction of Gordon, Kuperberg and Patashnik ("New constructions for covering
// designs", 1995): split the points into a first part of v1 and a second of v2. A t-set puts i
// points into the first part and t - i into the second, so for every i a covering of the
// i-sets of the first part by blocks of a_i points, joined block by block with a covering of
// the (t-i)-sets of the second by blocks of k - a_i, covers all of them:
//   C(v1 + v2, k, t) <= sum over i of C(v1, a_i, i) C(v2, k - a_i, t - i).
// For i = 0 (and i = t) only the second (first) part's covering is needed. The same joining
// makes the games across two parts of a split wheel.
#pragma once

#include <span>

#include "wheels/constructions/design.h"

namespace wheels {

// A covering of a part of the points, numbered from 0 there, the part starting at `offset`;
// a null design takes no points from its part.
struct PartCovering {
  const Design* design = nullptr;
  int offset = 0;
};

// One term of the sum: every block of `first` joined with every block of `second`.
struct SumTerm {
  PartCovering first;
  PartCovering second;
};

// The union of the terms' joined blocks on `points` points, each filled up to `block_size`
// points (at most `points`; a term's two sides hold at most that many together), repeated
// blocks once.
Design CoveringSum(int points, int block_size, std::span<const SumTerm> terms);

}  // namespace wheels

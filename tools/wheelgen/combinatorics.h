// Binomial coefficients and lexicographic stepping through combinations.
#pragma once

#include <cstdint>
#include <vector>

namespace wheelgen {

// n choose k; 0 when k < 0 or k > n; UINT64_MAX for values at or near 2^64 and above.
uint64_t Binomial(int n, int k);

// Advances `combo` (strictly ascending values in 0..n-1) to the next combination of the same
// size in lexicographic order; returns false, leaving it unchanged, after the last one.
bool NextCombination(std::vector<int>& combo, int n);

}  // namespace wheelgen

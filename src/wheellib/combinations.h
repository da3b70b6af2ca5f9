// k-combinations of the positions 1..n in ascending lexicographic order, with their ranks in
// the combinatorial number system, so that a combination can be found from its index (and
// the index from the combination) without stepping through the ones between.
#pragma once

#include <cstdint>

namespace wheellib {

// binomial(n, k), saturating at UINT64_MAX; 0 when k < 0 or k > n.
uint64_t Binomial(int n, int k);

// Steps `combo` (k ascending positions from 1..n) to the next combination in lexicographic
// order; false when it is the last.
bool NextCombination(uint8_t* combo, int n, int k);

// The 0-based lexicographic index of `combo`; nullopt-like UINT64_MAX when it is not k strictly
// ascending positions from 1..n.
constexpr uint64_t kNotACombination = UINT64_MAX;
uint64_t CombinationIndex(const uint8_t* combo, int n, int k);

// Writes the combination at `index` (< binomial(n, k)) into `combo`.
void CombinationAt(uint64_t index, int n, int k, uint8_t* combo);

}  // namespace wheellib

// Pair coverings from difference families: base blocks in an abelian group G of order n
// (the integers mod n, or the additive group of the field GF(n)) whose differences take every
// non-zero value; the n translates of each base block then cover every pair of G (a pair
// {x, y} lies in the translate by x - a of the base block holding a and a + (y - x)). With a
// point at infinity in one base block (fixed by the translation), G plus infinity: the
// 1-rotational form. Perfect difference sets such as {0,1,3,9} mod 13 give Steiner systems.
// The base blocks are found greedily, each next point the one that adds most new
// differences, over a few seeded restarts, and then by a depth-first search for fewer base
// blocks, within a budget of search nodes.
#pragma once

#include <optional>

#include "wheels/constructions/design.h"

namespace wheels {

inline constexpr uint64_t kQuickDifferenceSearch = 40'000;

// A covering of every pair of `points` points with blocks of `block_size`, made of translates;
// nullopt when `points` is too small for a difference family or blocks of 2 would be all pairs.
std::optional<Design> DifferenceCovering(int points, int block_size,
                                         uint64_t search_nodes = kQuickDifferenceSearch);

}  // namespace wheels

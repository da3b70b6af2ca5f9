// Between a wheel and the search's blocks: a block is a game's positions beyond the power
// positions, as bits counted from 0 (position P + 1 is bit 0).
#pragma once

#include <cstdint>
#include <vector>

#include "wheelgen/cover_search.h"
#include "wheelgen/wheel.h"

namespace wheelgen {

// The search's problem for the wheel's games and guarantee: N - P points, blocks of K - P, win
// W - P of M - P.
CoverProblem StoredProblem(const Wheel& wheel);

// Game `game` of the wheel as a block; the wheel's stored positions must fit 64 bits.
uint64_t GameBlock(const Wheel& wheel, int game);

// The games of `blocks` after those `wheel` has, in ascending order of their positions.
void AppendBlockGames(Wheel& wheel, const std::vector<uint64_t>& blocks);

}  // namespace wheelgen

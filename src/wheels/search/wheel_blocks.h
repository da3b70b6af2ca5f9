// Between the three forms a wheel's games take: a Wheel (positions 1..N, the power positions
// 1..P first in every game), the search's blocks (a game's other positions as bits counted from
// 0: position P + 1 is bit 0) and a Design (the same points as bytes, for the constructions,
// which reach beyond 64 points).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wheels/constructions/design.h"
#include "wheels/core/wheel.h"
#include "wheels/search/cover_search.h"

namespace wheels {

// The search's problem for the wheel's games and guarantee: N - P points, blocks of K - P, win
// W - P of M - P.
CoverProblem StoredProblem(const Wheel& wheel);

// The wheel's games as blocks; its stored positions must fit 64 bits.
std::vector<uint64_t> WheelBlocks(const Wheel& wheel);

// The games of `blocks` after those `wheel` has, in ascending order of their positions.
void AppendBlockGames(Wheel& wheel, const std::vector<uint64_t>& blocks);

// The blocks as a wheel of the problem, with no power numbers.
Wheel BlocksAsWheel(const CoverProblem& problem, const std::vector<uint64_t>& blocks);

// The design's blocks as the search's; its points must be fewer than 64.
std::vector<uint64_t> DesignBlocks(const Design& design);

// The blocks as a design of `points` points, in ascending order, each once.
Design DesignOfBlocks(int points, int block_size, const std::vector<uint64_t>& blocks,
                      std::string method);

// The design's blocks as games after those `wheel` has, in the design's order.
void AppendDesignGames(Wheel& wheel, const Design& design);

}  // namespace wheels

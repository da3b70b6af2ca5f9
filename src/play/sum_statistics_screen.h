// The sum statistics screen of the wheel screen: the chart of the ticket sums with its
// statistics box, the game size its centre is based on, and the two optimisations of the
// player's numbers.
#pragma once

#include <cstdint>
#include <span>

#include "play/optimiser.h"

namespace play {

// The screen over the wheel screen, for the current wheel and its tickets, until Enter or
// Esc; true when the numbers of the current wheel record changed.
bool ShowSumStatistics(std::span<uint8_t> tickets);

// Draws the chart of `tickets` and the statistics box, whose centre is the one the
// optimisers aim at (the pool of OptimiseNumbers), leaving the current window at columns
// 1-80, rows 4-23.
void DrawSumChart(std::span<const uint8_t> tickets, int game_size);

// Rearranges the numbers of the current wheel record for the current wheel under the
// blinking " Working " banner, leaves the wheel's games sorted and expands `tickets` anew.
// The pool is `game_size`, or the draw history's game when one is current and the wheel
// picks at least as many numbers. A wheel with fewer than two ordinary positions is left as
// it is, at once.
void OptimiseNumbers(std::span<uint8_t> tickets, OptimiseMode mode, int game_size,
                     const RandomBelow& random);

// The game size the screen uses for a pick size when the configuration holds 0.
int DefaultGameSize(int pick_size);

}  // namespace play

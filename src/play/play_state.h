// What wheel play keeps for the whole run: the size of the number pool that fills draw from,
// and whether the player's game numbers from 0.
#pragma once

#include <cstdint>

namespace play {

// 0 until the player gives a pool size or a draw history header sets it; kept for later fills.
uint8_t PoolSize();
void SetPoolSize(uint8_t size);

// Fixed at start-up from the draw history program's current game; off without it.
bool GameNumbersFromZero();
void SetGameNumbersFromZero(bool from_zero);

// The pool size offered when none has been given: GameSize of the pick size, or 99 for a pick
// size the configuration keeps none for; never below the wheel's numbers.
int DefaultPoolSize(int pick_size, int numbers_used);

// Pool size, the from-zero flag and the seam back to their state at program start.
void ResetPlay();

}  // namespace play

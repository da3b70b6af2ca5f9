// The entry of the winning numbers ("ENTER THE WINNING NUMBERS"): a row of drawn numbers and a
// row of bonus numbers, starting from the numbers typed last.
#pragma once

#include "wincheck/winning_numbers.h"

namespace wincheck {

// Edits `drawing` (its number slots) and `shape` for a check of pick size `pick_size`. F10,
// or leaving the bonus row, keeps the numbers: the drawn ones in the first slots, the bonus
// ones after them, the other slots empty, and the counts in `shape`. Esc keeps nothing and
// returns false (LastKey is then Esc).
bool EnterWinningNumbers(int pick_size, DrawingBytes& drawing, DrawingShape& shape);

}  // namespace wincheck

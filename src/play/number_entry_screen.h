// The numbers entry screen: the grid of the current wheel's positions on which the player puts
// the numbers to play, with clear, sort, fills from the number pool, and the pair and triad
// lists. The caller opens a window over rows 3-25 and closes it afterwards.
#pragma once

#include <cstdint>

namespace play {

// True when the player finished with all N positions filled: the current wheel record then
// holds the N numbers (count N, cells N+1..100 empty). False after Esc, or when the wheel
// cannot be unpacked; the record is then unchanged.
bool EnterNumbers();

// The pool size prompt for a wheel of `numbers_used` numbers: offers the larger of `offered`
// and the numbers used, within numbers used..99; Esc takes the offer.
uint8_t AskPoolSize(int offered, int numbers_used);

}  // namespace play

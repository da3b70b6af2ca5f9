// The minimum prize entry: the fewest hits of a ticket that count as a win for a pick size,
// asked for by the win check results and the test drive.
#pragma once

#include <cstdint>

namespace wincheck {

// Asks for the minimum prize of `pick_size` (1..pick_size) in a small window framed in
// `colour`. True when a new value was stored; Esc changes nothing.
bool EnterMinimumPrize(int pick_size, uint8_t colour);

}  // namespace wincheck

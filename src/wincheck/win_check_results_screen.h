// The " WIN CHECK RESULTS " screen: one saved wheel checked against a drawing.
#pragma once

#include "wincheck/win_check_results.h"

namespace wincheck {

// Checks the current wheel record (a saved wheel copied into it) against `drawing` and shows
// the result lines, scrolling when they are more than the window holds; F2 prints them, F3
// lists the winning tickets, F4 changes the minimum prize. False when the player left with Esc
// (no further wheels are to be checked), true after Enter or when the wheel could not be
// checked.
bool ShowWinCheckResults(const DrawingToCheck& drawing);

}  // namespace wincheck

// The wheel selection screen, the main loop of VARNW: the wheels of the open library listed
// in one of four ways, with a highlight bar whose wheel is always the current wheel.
#pragma once

namespace shell {

// Runs until the player leaves it with Esc (or a preset play finds no wheel). On leaving it
// keeps the list mode and the pick size shown in the configuration, except after a preset play.
void SelectionScreen();

}  // namespace shell

// The wheel selection screen: the main loop of VARNW, from start-up until the player leaves.
#pragma once

namespace shell {

void SelectionScreen();

}  // namespace shell

// Fills the seams through which the subsystems below the shell reach what the shell owns (the
// configuration) and the work of subsystems built on them.
#pragma once

namespace shell {

void ConnectSubsystems();
// After the draw history program's configuration is read: the game it had current fixes for
// the run whether the fills count from 0.
void TakeHistoryGameAtStart();

}  // namespace shell

// Fills the seams through which the subsystems below the shell reach what the shell owns (the
// configuration) and the work of subsystems built on them.
#pragma once

namespace shell {

void ConnectSubsystems();

}  // namespace shell

// The life cycle of VARNW: its start, the switch to another library that the selection screen
// shares with start-up, and its orderly end. What the run holds is in run_state.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/run_state.h"

namespace shell {

// The start of VARNW, with the version text shown on every screen: the configuration, the help
// file, the libraries, the library to use and its win check file, Alt-X as the orderly
// shutdown, the title screen and the screen header.
void StartUp(std::string_view version, const std::vector<std::string>& parameters);

// Opens the library of the selected entry (saving the win check file of the library in use
// first), records it in the configuration and loads its win check file. On a failed switch
// it reports the failure and goes back to the library that was open.
void OpenSelectedLibrary();
// Writes VARNW.DEF and the win check file and ends the program with exit code 0.
[[noreturn]] void Shutdown();

}  // namespace shell

// Starting the programs outside the suite (the wheel generator, the Windows print program)
// and waiting for them, with the console handed over and taken back.
#pragma once

#include <string_view>

namespace shell {

// Runs `program_file` from the current directory with `arguments` (blank-separated, no shell)
// and waits for it; the screen is as before afterwards. A start failure is reported in a
// message box (a missing file: display name + " NOT Installed").
void RunProgram(std::string_view display_name, std::string_view program_file,
                std::string_view arguments);

}  // namespace shell

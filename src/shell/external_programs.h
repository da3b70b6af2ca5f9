// Starting the programs outside the suite (the wheel generator, the Windows print program)
// and waiting for them, with the console handed over and taken back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

namespace shell {

// The wheel generator, offered on F8 of the selection screen when its file is present.
constexpr const char* kGeneratorDisplayName = "Generator From Wheel Program";
constexpr const char* kGeneratorProgramFile = "ZAZAREZ.EXE";
constexpr const char* kGeneratorArguments = "/ns";

// Runs `program_file` from the current directory with `arguments` (each handed over as it
// is, never through a shell) and waits for it; the screen is as before afterwards. A start
// failure is reported in a message box (a missing file: display name + " NOT Installed").
platform::ProgramRun RunProgram(std::string_view display_name, std::string_view program_file,
                                const std::vector<std::string>& arguments);

// The message box text for a start that failed with `error` (an errno value): the start error
// codes 2 (file not found), 8 (not enough memory), 10 (bad environment) and 11 (bad format)
// have their own texts; empty for 0.
std::string StartErrorMessage(int error, std::string_view display_name);

}  // namespace shell

// The one way VARNW ends itself: every exit code passes through EndProgram, so that a test can
// stand in for the process exit.
#pragma once

namespace shell {

// Ends the program with `code` (0 after a normal end, 1 when no library can be used).
[[noreturn]] void EndProgram(int code);

// What EndProgram calls instead of the process exit; it must not return (a test throws).
// nullptr goes back to the process exit.
using ProgramEndHandler = void (*)(int code);
void SetProgramEndHandler(ProgramEndHandler handler);

}  // namespace shell

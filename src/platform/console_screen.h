// The one cell screen of the program and the console backend that shows it.
//
// The screen lives here, in our own memory; ui/ writes its cells and reads keys through these
// functions. A backend must be installed before keys are read (the terminal backend in the
// program, the script backend in tests); showing without a backend does nothing.
#pragma once

#include "platform/console.h"

namespace platform {

// The cell screen (80x25), its cursor and its text mode.
Frame& Screen();

// Installs the backend in use (not owned; nullptr removes it).
void SetConsoleBackend(ConsoleBackend* backend);
ConsoleBackend* CurrentConsoleBackend();

// Shows the screen through the backend now.
void ShowScreen();
// Shows the screen, then waits for the next key. Throws std::logic_error without a backend,
// since nothing could ever deliver the key. An end requested from outside runs the end
// request instead (end_request.h), here and in KeyWaiting.
KeyCode ReadKey();
// True when a key is waiting (false without a backend).
bool KeyWaiting();
void Tone(int hertz, int milliseconds);
// Hands the terminal to a child program and takes it back, showing the screen again.
void SuspendConsole();
void ResumeConsole();

// Blank screen in mode 3 with the line cursor at the top left, no backend, no end requested.
void ResetConsole();

}  // namespace platform

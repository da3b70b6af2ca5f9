// The terminal's modes and signals, for the terminal backend: raw mode and the alternate screen
// taken and given back, and the signal handlers that give the terminal back on every way out.
//
// The state lives in one record owned by terminal_control.cc, because signal handlers must
// reach it. Only one terminal session can be open at a time.
#pragma once

#include <string>

namespace platform {

// Takes the terminal on `in_fd`/`out_fd`: saves its modes, switches to raw input and output,
// the alternate screen and no line wrap, and installs the signal handlers. On failure returns
// false with the reason in `why_not`.
bool OpenTerminalSession(int in_fd, int out_fd, bool cursor_style, std::string& why_not);

// Gives the terminal back and removes the signal handlers.
void CloseTerminalSession();

// Gives the terminal back (for good, or while another program runs) and takes it again.
// Giving back is async-signal-safe and does nothing when the terminal is not held.
void GiveBackTerminal();
void TakeBackTerminal();

// The read end of a pipe that becomes readable when a signal wants attention, for poll().
int TerminalWakeFd();

// What happened since the last call: the window size changed, or the terminal was given back
// and taken again (after Ctrl-Z and fg), so the screen must be drawn anew.
struct TerminalEvents {
  bool resized = false;
  bool retaken = false;
};
TerminalEvents TakeTerminalEvents();

// A line for standard error once the terminal is given back at the program's exit: the last
// word of a program that ends itself with a message on its own screen, which the restored
// terminal would otherwise hide. Empty: none.
void SetPartingLine(const std::string& line);

// Writes all of `size` bytes, riding over interrupted and partial writes.
bool WriteAllBytes(int fd, const char* data, size_t size);

}  // namespace platform

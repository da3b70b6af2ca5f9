// The console backend for real use: the cell screen shown on the terminal the program runs in,
// keys read from it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace platform {

// Opens the terminal on standard input and output. Returns null, with a message for the
// player in `why_not`, when they are not a terminal. The screen stands in the middle of a larger
// terminal; the environment decides ASCII stand-ins and no colours (see terminal_options.h). The
// terminal is given back when the backend is destroyed, when the program exits, and on the signals
// that end it.
std::unique_ptr<ConsoleBackend> OpenTerminalConsole(std::string& why_not);

// What a terminal window smaller than the screen shows instead of it, lines joined by "\r\n":
// its size, the size needed and how to go on, each sentence on lines of its own, wrapped at word
// ends to `columns` and cut to `rows` lines, so that nothing runs off a narrow window.
std::string TooSmallMessage(int columns, int rows);

// Gives the terminal back now (normal screen, cooked mode, cursor shown). For every way out
// that does not pass through the backend's end, such as a run-time error report, which must
// call this before it prints. Does nothing when the terminal is not held; async-signal-safe.
void RestoreTerminal();

// The life of a full-screen program: opens the terminal as the console backend, runs `body`
// and gives the terminal back. Returns 0, or 1 when there is no terminal or `body` throws (a
// run-time error, reported on standard error after the terminal is given back, as
// "PROGRAM: ..." with `program` and `after_error` as a second line when it is not empty).
int RunOnTerminal(std::string_view program, std::string_view after_error,
                  const std::function<void()>& body);

}  // namespace platform

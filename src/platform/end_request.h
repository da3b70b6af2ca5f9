// Ending in order when the program is asked to end from outside: SIGHUP (the terminal window
// closed), SIGTERM (logout, shutdown) and SIGINT (Ctrl-C) only record the request, and so does
// the terminal's input coming to an end; the next key read or key poll then runs the end
// handler (the program's orderly shutdown), which does not return. A second request while one
// is pending or being carried out ends the program at once. A hang-up repeated (the shell passes
// the terminal's hang-up on to the program, so it may arrive twice, and the terminal's input
// ends with it) does not cut the shutdown short: it ends the program at its next key read,
// since nobody is left to press a key.
//
// A program chooses this with EndInOrderOnSignals; otherwise those signals end it at once, as
// the terminal backend has always done.
#pragma once

namespace platform {

// From now on SIGHUP, SIGTERM, SIGINT and the end of the terminal's input are requests.
void EndInOrderOnSignals();
bool EndingInOrder();

// Async-signal-safe. Records the request of signal `signal` (0: the terminal's input ended).
// False when the program must end at once instead: a request was recorded or taken up already.
bool RequestEnd(int signal);
bool EndRequested();

// What a request runs: the program's orderly end (nullptr: none).
using EndRequestHandler = void (*)();
void SetEndRequestHandler(EndRequestHandler handler);

// Takes the recorded request up, so that a further request ends the program at once, and gives
// the handler to run (nullptr: none). Carrying it out is program_end.h's.
EndRequestHandler TakeUpEndRequest();
// The signal of the request recorded (0: the terminal's input ended).
int RequestedSignal();

// No request recorded, none chosen (for tests).
void ResetEndRequest();

}  // namespace platform

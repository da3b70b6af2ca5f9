// Ctrl-C for a program that works without taking the terminal (a long search): the first SIGINT
// only records the request, which the work looks at to stop early and keep what it has; a
// second one ends the program at once, as SIGINT ends a program that does not handle it (its
// running children killed first). A program chooses this with StopOnInterrupt; otherwise
// SIGINT keeps its default action.
#pragma once

namespace platform {

// From now on the first SIGINT is a request; `notice`, which must outlive the program (a
// string literal), is written to standard error when it comes. SIGINT ignored (a job the shell
// started in the background) stays ignored.
void StopOnInterrupt(const char* notice);

// Async-signal-safe: whether SIGINT came since StopOnInterrupt.
bool Interrupted();

// Ends the program as SIGINT's default action would (the shell sees it ended by Ctrl-C, so a
// script running it stops too), after killing its running children.
[[noreturn]] void EndAsInterrupted();

// SIGINT back to its default action and no request recorded (for tests).
void ResetInterrupt();

}  // namespace platform

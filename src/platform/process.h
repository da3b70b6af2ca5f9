// Starting another program and waiting for it: fork and exec with an argument vector, never
// through a shell.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct ProgramRun {
  int start_error = 0;   // 0 when the program started, else the errno of the failed start
  int exit_status = -1;  // its exit code, or -1 when it did not end normally
};

// What the child's standard input, output and error are.
enum class ChildStreams {
  kInherited,  // the program's own: the child takes over the terminal
  kDiscarded,  // /dev/null, so that a helper's chatter never lands on the screen
};

// Runs the program file `path` with `arguments` (argv[1..]; argv[0] is `path`) and waits for
// it. While it runs, SIGINT and SIGQUIT (Ctrl-C, Ctrl-\) reach only the child, and the
// caller's own handling of them is back afterwards.
ProgramRun RunAndWait(const std::string& path, const std::vector<std::string>& arguments,
                      ChildStreams streams = ChildStreams::kInherited);

// The directory the running program's file lies in, ending in "/"; empty when the system does
// not tell it.
std::string OwnDirectory();

}  // namespace platform

// Work that may run past its time inside a library call that cannot be interrupted (a solver's
// first steps), done in a child process that is killed when the time is up or the caller asks
// to stop.
//
// A child never outlives its parent: it asks the kernel to kill it when the thread that made it
// ends, and ends at once when its parent is gone before it could ask. A parent that ends kills
// its children itself as well: at exit, when a call unwinds past the wait, and from the
// handlers of the signals that end it (KillRunningChildren).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Runs `work` in a forked child and gives back what it returned, or nullopt when it did not
// finish within `seconds` or before `should_stop` (when set) said to stop, ended abnormally, or
// no child could be made; a child that did not finish is killed. should_stop is asked on the
// calling thread about ten times a second while the child runs. The child shares nothing with
// the caller after the fork: `work` answers only through its result, what it writes to
// standard output or error is dropped, and Ctrl-C, SIGTERM and SIGHUP end it as they end a
// program that does not handle them.
std::optional<std::string> RunInChildWithin(const std::function<std::string()>& work,
                                            double seconds,
                                            const std::function<bool()>& should_stop = {});

// Async-signal-safe: sends SIGKILL to every child of RunInChildWithin running now.
void KillRunningChildren();

// The children of RunInChildWithin running now, and all it has started in this process.
int RunningChildren();
uint64_t ChildrenStarted();

}  // namespace platform

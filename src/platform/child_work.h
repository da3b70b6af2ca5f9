// Work that may run past its time inside a library call that cannot be interrupted (a solver's
// first steps), done in a child process that is killed when the time is up.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

// Runs `work` in a forked child and gives back what it returned, or nullopt when it did not
// finish within `seconds` (the child is killed), ended abnormally, or no child could be made.
// The child shares nothing with the caller after the fork: `work` answers only through its
// result, and what it writes to standard output or error is dropped.
std::optional<std::string> RunInChildWithin(const std::function<std::string()>& work,
                                            double seconds);

}  // namespace platform

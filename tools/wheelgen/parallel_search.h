// The search on every core: `jobs` independent runs at once, one a thread, each from a seed of
// its own (run 0 from the seed itself, so that one job is exactly the single search), the
// smallest design of them all kept, the lowest run winning a tie.
//
// The runs share the best size found, but only where it cannot change what is kept: it is
// what the caller is told, and once a run reaches the lower bound, the runs after it stop (they
// could at best tie, and lose the tie) while those before it go on. So a seed, a step budget and
// a job count give the same design however the threads are scheduled. A time limit or the
// caller's stop makes the outcome depend on the machine, as it does for one run.
#pragma once

#include <functional>

#include "wheelgen/cover_search.h"

namespace wheelgen {

// The machine's cores (at least 1).
int DefaultJobs();

inline constexpr int kMaxJobs = 256;

// The seed of run `job`.
uint64_t JobSeed(uint64_t seed, int job);

// `jobs`, fewer when the state of that many runs of `problem` would not fit in
// kMostSearchMemory together (at least 1); depends on the problem alone.
inline constexpr uint64_t kMostSearchMemory = uint64_t{2} << 30;
int JobsThatFit(const CoverProblem& problem, int jobs);

// One run of a search: the design found for `settings`.
using SearchRun = std::function<SearchOutcome(const SearchSettings& settings)>;

// Runs `run` JobsThatFit(problem, jobs) times at once, each with its JobSeed. The caller's
// should_stop and on_better are only ever called on the calling thread: should_stop every few
// hundredths of a second (ending every run when it says so), on_better with each new best
// size of all runs. With one job, `run` runs on the calling thread with `settings` unchanged.
SearchOutcome SearchOnCores(const CoverProblem& problem, const SearchSettings& settings, int jobs,
                            const SearchRun& run);

}  // namespace wheelgen

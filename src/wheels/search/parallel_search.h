// The searches on every core: `jobs` independent runs on threads of their own, each from a seed
// of its own (run 0 from the seed itself, so that one job is exactly the single search), the
// best result of them all kept, the lowest run winning a tie.
//
// The runs share the best result found, but only where it cannot change what is kept: it is
// what the caller is told, and once a run ends with a result no run can better, the runs after
// it stop (they could at best tie, and lose the tie) while those before it go on. So a seed, a
// step budget and a job count give the same result however the threads are scheduled. A time
// limit or the caller's stop makes the outcome depend on the machine, as it does for one run.
#pragma once

#include <cstdint>
#include <functional>

#include "wheels/search/budget_search.h"
#include "wheels/search/cover_search.h"

namespace wheels {

// The machine's cores (at least 1).
int DefaultJobs();

inline constexpr int kMaxJobs = 256;

// The seed of run `job`.
uint64_t JobSeed(uint64_t seed, int job);

// The runs made for `jobs`: fewer when the state of that many runs of `problem` would take more
// than kMostSearchMemory (at least 1); depends on the problem alone. The runs no longer all
// hold their state at once (see RunsAtOnce), but their count stays what it was, since it
// decides the wheel a seed and steps give.
inline constexpr uint64_t kMostSearchMemory = uint64_t{2} << 30;
int JobsThatFit(const CoverProblem& problem, int jobs);

// Of `runs` runs of `problem`, how many run at once: at most one a core, and only as many as
// keep kMostMemoryAtOnce together (one when a run alone needs more); the others wait for a
// thread and run in order. So however many jobs are asked for, they take no more of the
// machine than the cores and that memory, or one run's memory; jobs beyond the cores share
// them. Which runs are made and what each finds does not depend on it.
inline constexpr uint64_t kMostMemoryAtOnce = uint64_t{512} << 20;
int RunsAtOnce(const CoverProblem& problem, int runs);

// One run of a search: the design found for `settings`.
using SearchRun = std::function<SearchOutcome(const SearchSettings& settings)>;
using ShapedRun = std::function<ShapedOutcome(const ShapedSearchSettings& settings)>;

// Runs `run` JobsThatFit(problem, jobs) times, RunsAtOnce of them at once, each with its
// JobSeed. The caller's should_stop and on_better are only ever called on the calling thread:
// should_stop every few hundredths of a second (ending every run when it says so; the runs
// still waiting for a thread are then not made), on_better with each new best of all runs.
// With one job, `run` runs on the calling thread with `settings` unchanged.
//
// The fewest blocks win; a run that reaches the lower bound cannot be bettered.
SearchOutcome SearchOnCores(const CoverProblem& problem, const SearchSettings& settings, int jobs,
                            const SearchRun& run);
// The fewest uncovered m-sets win, then the fewest blocks (CoverMost, CompleteCover); a run that
// covers every m-set with `fewest_blocks` blocks cannot be bettered.
ShapedOutcome SearchOnCores(const CoverProblem& problem, const ShapedSearchSettings& settings,
                            int jobs, int fewest_blocks, const ShapedRun& run);

}  // namespace wheels

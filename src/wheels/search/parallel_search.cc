#include "wheels/search/parallel_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/split_mix.h"
#include "wheellib/combinations.h"

namespace wheels {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);
constexpr int kUnsettled = INT_MAX;
constexpr uint64_t kNothingYet = UINT64_MAX;

// Bytes one run keeps: per m-set its cover count, owner sum, list slot, place in the uncovered
// list and weight; per (t-1)-set a list of the blocks that hold it, when those are indexed.
uint64_t RunMemory(const CoverProblem& p) {
  constexpr uint64_t kPerSet = 2 + 4 + 4 + 4 + 8 + 4;
  constexpr uint64_t kPerList = 32;
  const uint64_t lists = wheellib::Binomial(p.points, p.win - 1);
  return wheellib::Binomial(p.points, p.right) * kPerSet +
         std::min<uint64_t>(lists, 2'000'000) * kPerList;
}

// What one run is given: its seed, when to stop, and where to tell each better result (as a
// number, the lower the better).
struct RunControl {
  uint64_t seed = 0;
  std::function<bool()> should_stop;
  std::function<void(uint64_t)> on_better;
};

// What the runs share; `best` and `working` under the mutex.
struct Shared {
  std::mutex mutex;
  std::condition_variable changed;
  uint64_t best = kNothingYet;  // the best result any run told
  int working = 0;              // threads not yet out of runs
  std::atomic<int> next_job{0};
  std::atomic<bool> stop_all{false};
  std::atomic<int> settled_by{kUnsettled};  // the lowest run that ended with an unbeatable result
};

// Runs run(job, control) for jobs 0..jobs-1, `at_once` threads taking them in order; `run`
// returns whether its result is one no run can better. A run after the first is left out
// (ran[job] stays false) when, by the time a thread is free for it, the caller stopped or a
// run before it settled. The caller's should_stop and on_better (the lowest value any run
// told) are called on this thread only.
void RunJobs(int jobs, int at_once, const RunControl& caller,
             const std::function<bool(int job, const RunControl& mine)>& run,
             std::vector<char>& ran) {
  Shared shared;
  shared.working = at_once;
  ran.assign(jobs, 0);
  std::vector<std::exception_ptr> failures(jobs);
  auto control_of = [&shared, &caller](int job) {
    RunControl mine;
    mine.seed = JobSeed(caller.seed, job);
    mine.should_stop = [&shared, job] {
      return shared.stop_all.load(std::memory_order_relaxed) || shared.settled_by.load() < job;
    };
    mine.on_better = [&shared](uint64_t value) {
      const std::lock_guard lock(shared.mutex);
      shared.best = std::min(shared.best, value);
      shared.changed.notify_all();
    };
    return mine;
  };
  auto take_runs = [&] {
    for (int job = shared.next_job++; job < jobs; job = shared.next_job++) {
      if (job > 0 && (shared.stop_all.load() || shared.settled_by.load() < job)) continue;
      ran[job] = 1;
      try {
        if (run(job, control_of(job))) {
          int settled = shared.settled_by.load();
          while (job < settled && !shared.settled_by.compare_exchange_weak(settled, job)) {
          }
        }
      } catch (...) {
        failures[job] = std::current_exception();
        shared.stop_all.store(true);
      }
    }
    const std::lock_guard lock(shared.mutex);
    --shared.working;
    shared.changed.notify_all();
  };
  std::vector<std::thread> threads;
  for (int thread = 0; thread < at_once; ++thread) threads.emplace_back(take_runs);

  uint64_t told = kNothingYet;
  std::unique_lock lock(shared.mutex);
  while (shared.working > 0) {
    shared.changed.wait_for(lock, kPollInterval);
    const uint64_t best = shared.best;
    lock.unlock();
    if (caller.on_better && best < told) {
      told = best;
      caller.on_better(best);
    }
    if (caller.should_stop && !shared.stop_all.load() && caller.should_stop()) {
      shared.stop_all.store(true);
    }
    lock.lock();
  }
  lock.unlock();
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

// The first of the outcomes of the runs made that no later one is better than (run 0 is
// always made).
template <typename Outcome, typename Better>
Outcome Best(std::vector<Outcome>& outcomes, const std::vector<char>& ran, Better better) {
  size_t chosen = 0;
  for (size_t job = 1; job < outcomes.size(); ++job) {
    if (ran[job] && better(outcomes[job], outcomes[chosen])) chosen = job;
  }
  return std::move(outcomes[chosen]);
}

// Runs `run` on the cores as RunJobs does, each run with the settings its seed and the shared
// stop and report make of `settings`.
template <typename Settings, typename Outcome, typename Unbeatable>
std::vector<Outcome> OutcomesOnCores(int jobs, int at_once, const Settings& settings,
                                     const std::function<Outcome(const Settings&)>& run,
                                     Unbeatable unbeatable, std::vector<char>& ran) {
  std::vector<Outcome> outcomes(jobs);
  RunControl caller{settings.seed, settings.should_stop, nullptr};
  // The values told are what the runs told: block counts, or m-sets left uncovered.
  if (settings.on_better)
    caller.on_better = [&settings](uint64_t value) { settings.on_better(value); };
  const auto one_run = [&](int job, const RunControl& control) {
    Settings mine = settings;
    mine.seed = control.seed;
    mine.should_stop = control.should_stop;
    mine.on_better = [&control](auto value) { control.on_better(static_cast<uint64_t>(value)); };
    outcomes[job] = run(mine);
    return unbeatable(outcomes[job]);
  };
  RunJobs(jobs, at_once, caller, one_run, ran);
  return outcomes;
}

}  // namespace

int DefaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(cores), 1, kMaxJobs);
}

uint64_t JobSeed(uint64_t seed, int job) {
  if (job == 0) return seed;
  platform::SplitMix mix{seed ^ (0xD1B54A32D192ED03ULL * static_cast<uint64_t>(job))};
  return mix.Next();
}

int JobsThatFit(const CoverProblem& problem, int jobs) {
  const uint64_t fitting = kMostSearchMemory / std::max<uint64_t>(RunMemory(problem), 1);
  return static_cast<int>(
      std::clamp<uint64_t>(fitting, 1, static_cast<uint64_t>(std::max(jobs, 1))));
}

int RunsAtOnce(const CoverProblem& problem, int runs) {
  const uint64_t fitting = kMostMemoryAtOnce / std::max<uint64_t>(RunMemory(problem), 1);
  const uint64_t most = std::min<uint64_t>(fitting, static_cast<uint64_t>(DefaultJobs()));
  return static_cast<int>(std::clamp<uint64_t>(most, 1, static_cast<uint64_t>(std::max(runs, 1))));
}

SearchOutcome SearchOnCores(const CoverProblem& problem, const SearchSettings& settings, int jobs,
                            const SearchRun& run) {
  jobs = JobsThatFit(problem, jobs);
  if (jobs == 1) return run(settings);
  const uint64_t lower_bound = CoveringLowerBound(problem);
  std::vector<char> ran;
  std::vector<SearchOutcome> outcomes = OutcomesOnCores(
      jobs, RunsAtOnce(problem, jobs), settings, run,
      [lower_bound](const SearchOutcome& outcome) {
        return !outcome.blocks.empty() && outcome.blocks.size() <= lower_bound;
      },
      ran);
  return Best(outcomes, ran, [](const SearchOutcome& candidate, const SearchOutcome& best) {
    return !candidate.blocks.empty() &&
           (best.blocks.empty() || candidate.blocks.size() < best.blocks.size());
  });
}

ShapedOutcome SearchOnCores(const CoverProblem& problem, const ShapedSearchSettings& settings,
                            int jobs, int fewest_blocks, const ShapedRun& run) {
  jobs = JobsThatFit(problem, jobs);
  if (jobs == 1) return run(settings);
  std::vector<char> ran;
  std::vector<ShapedOutcome> outcomes = OutcomesOnCores(
      jobs, RunsAtOnce(problem, jobs), settings, run,
      [fewest_blocks](const ShapedOutcome& outcome) {
        return outcome.uncovered == 0 &&
               outcome.blocks.size() <= static_cast<size_t>(std::max(fewest_blocks, 0));
      },
      ran);
  return Best(outcomes, ran, [](const ShapedOutcome& candidate, const ShapedOutcome& best) {
    return candidate.uncovered < best.uncovered ||
           (candidate.uncovered == best.uncovered && candidate.blocks.size() < best.blocks.size());
  });
}

}  // namespace wheels

#include "wheelgen/parallel_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "wheellib/combinations.h"
#include "wheelgen/split_mix.h"

namespace wheelgen {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);
constexpr int kUnsettled = INT_MAX;

// Bytes one run keeps: per m-set its cover count, owner sum, list slot, place in the uncovered
// list and weight; per (t-1)-set a list of the blocks that hold it, when those are indexed.
uint64_t RunMemory(const CoverProblem& p) {
  constexpr uint64_t kPerSet = 2 + 4 + 4 + 4 + 8 + 4;
  constexpr uint64_t kPerList = 32;
  const uint64_t lists = Binomial(p.points, p.win - 1);
  return Binomial(p.points, p.right) * kPerSet + std::min<uint64_t>(lists, 2'000'000) * kPerList;
}

// What the runs share; `best` and `running` under the mutex.
struct Shared {
  std::mutex mutex;
  std::condition_variable changed;
  int best = 0;  // blocks of the smallest complete design of all runs; 0 before the first
  int running = 0;
  std::atomic<bool> stop_all{false};
  std::atomic<int> settled_by{kUnsettled};  // the lowest run that reached the lower bound
};

// The smallest design, the lowest run on a tie; run 0's outcome when no run completed one.
SearchOutcome Smallest(std::vector<SearchOutcome>& outcomes) {
  size_t chosen = 0;
  for (size_t job = 1; job < outcomes.size(); ++job) {
    const SearchOutcome& candidate = outcomes[job];
    const SearchOutcome& best = outcomes[chosen];
    if (!candidate.blocks.empty() &&
        (best.blocks.empty() || candidate.blocks.size() < best.blocks.size())) {
      chosen = job;
    }
  }
  return std::move(outcomes[chosen]);
}

}  // namespace

int DefaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(cores), 1, kMaxJobs);
}

uint64_t JobSeed(uint64_t seed, int job) {
  if (job == 0) return seed;
  SplitMix mix{seed ^ (0xD1B54A32D192ED03ULL * static_cast<uint64_t>(job))};
  return mix.Next();
}

int JobsThatFit(const CoverProblem& problem, int jobs) {
  const uint64_t fitting = kMostSearchMemory / std::max<uint64_t>(RunMemory(problem), 1);
  return static_cast<int>(std::clamp<uint64_t>(fitting, 1, static_cast<uint64_t>(std::max(jobs, 1))));
}

SearchOutcome SearchOnCores(const CoverProblem& problem, const SearchSettings& settings, int jobs,
                            const SearchRun& run) {
  jobs = JobsThatFit(problem, jobs);
  if (jobs == 1) return run(settings);

  const uint64_t lower_bound = CoveringLowerBound(problem);
  Shared shared;
  shared.running = jobs;
  std::vector<SearchOutcome> outcomes(jobs);
  std::vector<std::exception_ptr> failures(jobs);
  std::vector<std::thread> threads;
  for (int job = 0; job < jobs; ++job) {
    SearchSettings mine = settings;
    mine.seed = JobSeed(settings.seed, job);
    mine.should_stop = [&shared, job] {
      return shared.stop_all.load(std::memory_order_relaxed) || shared.settled_by.load() < job;
    };
    mine.on_better = [&shared, job, lower_bound](int blocks) {
      const std::lock_guard lock(shared.mutex);
      if (shared.best == 0 || blocks < shared.best) shared.best = blocks;
      if (static_cast<uint64_t>(blocks) <= lower_bound && job < shared.settled_by.load()) {
        shared.settled_by.store(job);
      }
      shared.changed.notify_all();
    };
    threads.emplace_back([&, job, mine = std::move(mine)] {
      try {
        outcomes[job] = run(mine);
      } catch (...) {
        failures[job] = std::current_exception();
        shared.stop_all.store(true);
      }
      const std::lock_guard lock(shared.mutex);
      --shared.running;
      shared.changed.notify_all();
    });
  }

  // The caller's callbacks, on this thread only.
  int told = 0;
  std::unique_lock lock(shared.mutex);
  while (shared.running > 0) {
    shared.changed.wait_for(lock, kPollInterval);
    const int best = shared.best;
    lock.unlock();
    if (settings.on_better && best != 0 && (told == 0 || best < told)) {
      told = best;
      settings.on_better(best);
    }
    if (settings.should_stop && !shared.stop_all.load() && settings.should_stop()) {
      shared.stop_all.store(true);
    }
    lock.lock();
  }
  lock.unlock();
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  return Smallest(outcomes);
}

}  // namespace wheelgen

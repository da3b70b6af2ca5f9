/*
 * Turns a MakeRequest into a wheel. A request to win k with k right goes to MakeFullWheel, which
 * lists every combination of the stored positions; any other request is validated, turned into a
 * cover problem and searched on `jobs` cores, each run starting from a split start. The blocks
 * found become games and the whole wheel is validated; errors go to made.error, and the wheel is
 * set only when it is valid.
 */
#include "wheels/make/wheel_maker.h"

#include <vector>

#include "wheellib/combinations.h"
#include "wheels/search/cover_search.h"
#include "wheels/search/parallel_search.h"
#include "wheels/search/wheel_blocks.h"

namespace wheels {

Wheel RequestedWheel(const MakeRequest& r) {
  Wheel wheel;
  wheel.pick_size = r.pick_size;
  wheel.numbers_used = r.numbers_used;
  wheel.win_size = r.win_size;
  wheel.right_size = r.right_size;
  wheel.power_numbers = r.power_numbers;
  return wheel;
}

std::string RequestedWheelProblem(const Wheel& asked) {
  std::string problem = ValidateDimensions(asked);
  // Power numbers join every game, so with P = 2 a win of 2 needs no search at all.
  if (problem.empty() && asked.win_size <= asked.power_numbers) {
    problem = "the power numbers alone already win " + std::to_string(asked.win_size);
  }
  return problem;
}

MadeWheel MakeFullWheel(int pick_size, int numbers_used, int power_numbers) {
  MadeWheel made;
  // The braces follow MakeRequest's field order: pick, numbers used, win, right, power.
  Wheel wheel = RequestedWheel({pick_size, numbers_used, pick_size, pick_size, power_numbers});
  made.error = ValidateDimensions(wheel);
  if (!made.error.empty()) return made;
  const int k = wheel.StoredPickSize();
  const int n = wheel.StoredNumbersUsed();
  const uint64_t games = wheellib::Binomial(n, k);
  // The game count is bounded before anything is listed: C(10, 5) gives 252 games.
  if (games > static_cast<uint64_t>(wheellib::MostGames(pick_size))) {
    made.error = "the full wheel would have " + std::to_string(games) +
                 " games; a library wheel holds at most " + std::to_string(kMaxGames) + " and " +
                 std::to_string(kMaxUnpackedBytes) + " bytes";
    return made;
  }
  Design every_combination;
  every_combination.points = n;
  every_combination.block_size = k;
  std::vector<uint8_t> combo(k);
  // The first combination is 1..k; the cells below take positions 0-based, hence the minus one.
  for (int i = 0; i < k; ++i) combo[i] = static_cast<uint8_t>(i + 1);
  do {
    for (uint8_t position : combo) every_combination.cells.push_back(position - 1);
  } while (wheellib::NextCombination(combo.data(), n, k));
  AppendDesignGames(wheel, every_combination);
  made.wheel = std::move(wheel);
  return made;
}

MadeWheel MakeWheel(const MakeRequest& r) {
  // Only a request with both win and right equal to the pick size takes the full path, which
  // ignores seed and steps.
  if (r.win_size == r.pick_size && r.right_size == r.pick_size) {
    return MakeFullWheel(r.pick_size, r.numbers_used, r.power_numbers);
  }
  MadeWheel made;
  Wheel wheel = RequestedWheel(r);
  made.error = RequestedWheelProblem(wheel);
  if (!made.error.empty()) return made;
  const CoverProblem problem = StoredProblem(wheel);
  made.error = CheckCoverProblem(problem);
  if (!made.error.empty()) return made;

  // The start field is left empty; each run fills in its own from SplitStart.
  const SearchSettings settings{r.seed, r.steps, r.should_stop, r.on_better, {}};
  const SearchOutcome found =
      SearchOnCores(problem, settings, r.jobs, [&problem](const SearchSettings& run) {
        SearchSettings started = run;
        started.start = SplitStart(problem, run);
        SearchOutcome outcome = FindCovering(problem, started);
        // Stopped before the greedy start was complete (a large problem with little time): the
        // split start, which covers everything by its making, is the wheel found so far.
        if (outcome.blocks.empty() && outcome.stopped_early) outcome.blocks = started.start;
        return outcome;
      });
  // These counts are copied before the error checks, so they are reported even when no wheel
  // results.
  made.greedy_games = found.greedy_blocks;
  made.steps_used = found.steps_used;
  made.stopped_early = found.stopped_early;
  if (found.too_many_blocks) {
    made.error = "the wheel needs more than " + std::to_string(kMaxGames) + " games";
    return made;
  }
  // Empty blocks also mean no run returned anything, not even a split start.
  if (found.blocks.empty()) {
    made.error = "stopped before a first wheel was complete";
    return made;
  }
  AppendBlockGames(wheel, found.blocks);
  // The games are validated again after being appended, and the wheel is kept only if they pass.
  made.error = ValidateWheel(wheel);
  if (made.error.empty()) made.wheel = std::move(wheel);
  return made;
}

}  // namespace wheels

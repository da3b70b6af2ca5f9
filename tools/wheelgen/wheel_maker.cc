/*
 * Builds wheels for a request. MakeFullWheel lists every combination of the stored positions.
 * MakeWheel sends a request with win and right both equal to the pick size to MakeFullWheel. Any
 * other request is checked, reduced by the power numbers to a cover problem, searched on several
 * cores, and its blocks are turned back into games. Failures leave made.wheel unset and say why in
 * made.error.
 */
#include "wheelgen/wheel_maker.h"

#include <vector>

#include "wheelgen/cover_search.h"
#include "wheelgen/parallel_search.h"
#include "wheelgen/wheel_blocks.h"
#include "wheellib/combinations.h"

namespace wheelgen {

namespace {

Wheel EmptyWheel(int k, int n, int w, int m, int p) {
  Wheel wheel;
  wheel.pick_size = k;
  wheel.numbers_used = n;
  wheel.win_size = w;
  wheel.right_size = m;
  wheel.power_numbers = p;
  return wheel;
}

// `stored` holds positions 1..N' of the numbers other than the power numbers.
template <typename Position>
void AppendGame(Wheel& wheel, const std::vector<Position>& stored) {
  // Each game row is the power positions 1..P followed by the stored positions shifted by P: with
  // P = 2, stored 1 becomes position 3.
  for (int p = 1; p <= wheel.power_numbers; ++p) wheel.positions.push_back(static_cast<uint8_t>(p));
  for (Position s : stored) wheel.positions.push_back(static_cast<uint8_t>(s + wheel.power_numbers));
}

}  // namespace

Wheel ShapeOf(const MakeRequest& r) {
  return EmptyWheel(r.pick_size, r.numbers_used, r.win_size, r.right_size, r.power_numbers);
}

MadeWheel MakeFullWheel(int pick_size, int numbers_used, int power_numbers) {
  MadeWheel made;
  // A full wheel wins all K whenever all K drawn numbers are among the N.
  Wheel wheel = EmptyWheel(pick_size, numbers_used, pick_size, pick_size, power_numbers);
  made.error = ValidateDimensions(wheel);
  if (!made.error.empty()) return made;
  const int k = wheel.StoredPickSize();
  const int n = wheel.StoredNumbersUsed();
  const uint64_t games = Binomial(n, k);
  // Rejected before enumerating: C(n, k) games, each pick_size bytes long, must fit both the game
  // limit and the byte limit.
  if (games > static_cast<uint64_t>(kMaxGames) ||
      games * static_cast<uint64_t>(pick_size) > kMaxUnpackedBytes) {
    made.error = "the full wheel would have " + std::to_string(games) +
                 " games; a library wheel holds at most 16383 and 65520 bytes";
    return made;
  }
  std::vector<uint8_t> combo(k);
  for (int i = 0; i < k; ++i) combo[i] = static_cast<uint8_t>(i + 1);
  // The do-while appends the first combination 1..k before NextCombination advances; it stops once
  // that returns false.
  do {
    AppendGame(wheel, combo);
  } while (NextCombination(combo.data(), n, k));
  made.wheel = std::move(wheel);
  return made;
}

MadeWheel MakeWheel(const MakeRequest& r) {
  if (r.win_size == r.pick_size && r.right_size == r.pick_size) {
    return MakeFullWheel(r.pick_size, r.numbers_used, r.power_numbers);
  }
  MadeWheel made;
  made.error = ValidateDimensions(ShapeOf(r));
  if (!made.error.empty()) return made;
  // The power numbers are in every game, so with W <= P every game would already win W.
  if (r.win_size <= r.power_numbers) {
    made.error = "the power numbers alone already win " + std::to_string(r.win_size);
    return made;
  }
  const CoverProblem problem{r.numbers_used - r.power_numbers, r.pick_size - r.power_numbers,
                             r.win_size - r.power_numbers, r.right_size - r.power_numbers};
  made.error = CheckCoverProblem(problem);
  if (!made.error.empty()) return made;

  // The start is left empty here; each run copies its settings and fills its own start through
  // SplitStart.
  const SearchSettings settings{r.seed, r.steps, r.should_stop, r.on_better, {}};
  const SearchOutcome found =
      SearchOnCores(problem, settings, r.jobs, [&problem](const SearchSettings& run) {
        SearchSettings started = run;
        started.start = SplitStart(problem, run);
        return FindCovering(problem, started);
      });
  // These counts are kept even when an error follows, so they can still be reported.
  made.greedy_games = found.greedy_blocks;
  made.steps_used = found.steps_used;
  made.stopped_early = found.stopped_early;
  if (found.too_many_blocks) {
    made.error = "the wheel needs more than 16383 games";
    return made;
  }
  // No blocks means the search was stopped before any complete covering existed.
  if (found.blocks.empty()) {
    made.error = "stopped before a first wheel was complete";
    return made;
  }
  Wheel wheel = ShapeOf(r);
  AppendBlockGames(wheel, found.blocks);
  // The wheel is checked once more, and it is handed out only when that check finds nothing wrong.
  made.error = ValidateWheel(wheel);
  if (made.error.empty()) made.wheel = std::move(wheel);
  return made;
}

}  // namespace wheelgen

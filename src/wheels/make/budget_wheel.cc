/*
 * Makes a wheel with a fixed number of games that wins for as many draws as the search reaches,
 * then states the guarantee those games really hold. The request is checked, CoverMost searches
 * the stored problem on request.jobs cores, and the best blocks become the games. The games are
 * then counted again: CheckGuarantee gives the winning draws of the asked guarantee,
 * MeasureCoverage the guarantees that hold, and StateTrueGuarantee rewrites the win and right. The
 * wheel is dropped, leaving only the error, when it is too large to check or fails ValidateWheel.
 */
#include "wheels/make/budget_wheel.h"

#include <algorithm>

#include "wheellib/combinations.h"
#include "wheels/core/coverage.h"
#include "wheels/core/coverage_report.h"
#include "wheels/core/guarantee_check.h"
#include "wheels/search/budget_search.h"
#include "wheels/search/parallel_search.h"
#include "wheels/search/wheel_blocks.h"

namespace wheels {

namespace {

std::string BudgetProblem(const Wheel& asked, int games) {
  std::string problem = RequestedWheelProblem(asked);
  if (!problem.empty()) return problem;
  const int most_games = wheellib::MostGames(asked.pick_size);
  // The game count must lie in 1..MostGames(pick); zero or a negative count is refused too.
  if (games < 1 || games > most_games) {
    return std::to_string(games) + " games: a wheel of " + std::to_string(asked.pick_size) +
           " numbers a game holds 1.." + std::to_string(most_games);
  }
  return CheckCoverProblem(StoredProblem(asked));
}

// The guarantee to write: the strongest that holds, or the one asked for when it holds with a
// larger win (its right may lie beyond k, where the coverage does not look).
void StateTrueGuarantee(MadeWheel& budget, const Coverage& coverage, bool asked_holds) {
  Wheel& wheel = *budget.wheel;
  // The floor for the win depends on the power numbers; the asked guarantee replaces the strongest
  // found when it holds and that one is missing or has a smaller win.
  std::optional<Guarantee> chosen =
      StrongestGuarantee(coverage, LowestStatedWin(wheel.power_numbers));
  if (asked_holds && (!chosen || chosen->win < wheel.win_size)) {
    chosen = Guarantee{wheel.win_size, wheel.right_size};
  }
  budget.guarantee = BudgetGuarantee::kHolds;
  // Only when nothing holds at the stated floor is win 1 tried, giving kWeakOnly; with nothing at
  // all the asked win and right stay as they were.
  if (!chosen) {
    chosen = StrongestGuarantee(coverage, 1);
    budget.guarantee = chosen ? BudgetGuarantee::kWeakOnly : BudgetGuarantee::kNone;
  }
  if (!chosen) return;
  wheel.win_size = chosen->win;
  wheel.right_size = chosen->right;
}

}  // namespace

MadeWheel MakeBudgetWheel(const MakeRequest& request, int games,
                          const std::function<void(uint64_t, uint64_t)>& on_share) {
  MadeWheel budget;
  budget.guarantee = BudgetGuarantee::kNone;
  Wheel wheel = RequestedWheel(request);
  budget.error = BudgetProblem(wheel, games);
  if (!budget.error.empty()) return budget;

  const CoverProblem problem = StoredProblem(wheel);
  // The draws are C(N', m'); e.g. 49 numbers and 6 right give 13,983,816.
  budget.draws = wheellib::Binomial(problem.points, problem.right);
  ShapedSearchSettings settings;
  settings.seed = request.seed;
  settings.steps = request.steps;
  settings.should_stop = request.should_stop;
  if (on_share) {
    // The search reports uncovered draws; the callback turns them into winning draws and holds
    // `budget` by reference, so draws must be set before the search runs.
    settings.on_better = [&](uint64_t uncovered) {
      on_share(budget.draws - uncovered, budget.draws);
    };
  }
  // The covering bound is capped at kMaxGames so the cast to int cannot overflow.
  const int fewest_blocks =
      static_cast<int>(std::min<uint64_t>(CoveringLowerBound(problem), kMaxGames));
  const ShapedOutcome found = SearchOnCores(
      problem, settings, request.jobs, fewest_blocks,
      [&](const ShapedSearchSettings& run) { return CoverMost(problem, games, run); });
  budget.steps_used = found.steps_used;
  budget.stopped_early = found.stopped_early;
  if (found.blocks.empty()) {
    budget.error = "stopped before a first game was chosen";
    return budget;
  }
  AppendBlockGames(wheel, found.blocks);

  // The share and the guarantees are counted again from the games, by the checks.
  const GuaranteeCheck asked = CheckGuarantee(wheel, 0);
  const Coverage coverage = MeasureCoverage(wheel);
  // Either check being too large refuses the wheel, even though its games were made.
  if (asked.too_large || coverage.too_large) {
    budget.error = "too large to check every draw";
    return budget;
  }
  budget.winning = asked.draws - asked.misses;
  budget.guarantee_lines = GuaranteeLines(coverage);
  budget.wheel = std::move(wheel);
  StateTrueGuarantee(budget, coverage, asked.holds());
  // ValidateWheel runs only when a guarantee was stated, and a message from it drops the wheel.
  if (budget.guarantee != BudgetGuarantee::kNone) budget.error = ValidateWheel(*budget.wheel);
  if (!budget.error.empty()) budget.wheel.reset();
  return budget;
}

std::string BudgetShareText(const MadeWheel& budget, int right_size) {
  return "covers " + FormatShare(budget.winning, budget.draws) + " % of the draws with " +
         std::to_string(right_size) + " right (" + WithThousands(budget.winning) + " of " +
         WithThousands(budget.draws) + ")";
}

}  // namespace wheels

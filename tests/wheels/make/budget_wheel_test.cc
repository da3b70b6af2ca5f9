#include "wheels/make/budget_wheel.h"

#include <gtest/gtest.h>

#include "wheellib/combinations.h"
#include "wheels/core/guarantee_check.h"
#include "wheels/core/wheel_fixtures.h"
#include "wheels/search/budget_search.h"

namespace {

using wheels::BudgetGuarantee;
using wheels::MakeBudgetWheel;
using wheels::MakeRequest;
using wheels::Wheel;

// The strongest guarantee of the games found draw by draw: the largest win from `lowest` that
// holds with some right up to k, with its smallest right.
std::pair<int, int> StrongestByHand(const Wheel& wheel, int lowest) {
  for (int win = wheel.pick_size; win >= lowest; --win) {
    for (int right = std::max(win, wheel.power_numbers); right <= wheel.pick_size; ++right) {
      const uint64_t draws =
          wheellib::Binomial(wheel.StoredNumbersUsed(), right - wheel.power_numbers);
      if (wheels_test::WinningByHand(wheel, win, right) == draws) return {win, right};
    }
  }
  return {0, 0};
}

TEST(MakeBudgetWheel, ReportsTheShareThePlainCountFindsAndStatesOnlyWhatHolds) {
  const std::pair<MakeRequest, int> cases[] = {
      {{6, 16, 3, 5, 0, 1, 20000, {}}, 4},
      {{5, 14, 3, 4, 0, 2, 20000, {}}, 6},
      {{6, 13, 4, 5, 1, 3, 20000, {}}, 5},
  };
  for (const auto& [request, games] : cases) {
    const auto budget = MakeBudgetWheel(request, games);
    ASSERT_TRUE(budget.wheel) << budget.error;
    const Wheel& wheel = *budget.wheel;
    SCOPED_TRACE(wheels::DescribeWheel(wheel));
    EXPECT_EQ(wheel.GameCount(), games);
    EXPECT_EQ(budget.winning,
              wheels_test::WinningByHand(wheel, request.win_size, request.right_size));
    EXPECT_EQ(budget.draws, wheellib::Binomial(request.numbers_used - request.power_numbers,
                                               request.right_size - request.power_numbers));
    EXPECT_LT(budget.winning, budget.draws) << "the budget is too small for the guarantee";
    ASSERT_EQ(budget.guarantee, BudgetGuarantee::kHolds);
    const auto strongest = StrongestByHand(wheel, std::max(2, request.power_numbers + 1));
    EXPECT_EQ(wheel.win_size, strongest.first);
    EXPECT_EQ(wheel.right_size, strongest.second);
    EXPECT_TRUE(wheels::CheckGuarantee(wheel).holds());
  }
}

TEST(MakeBudgetWheel, TheSearchWinsMoreDrawsThanItsGreedyStart) {
  const MakeRequest greedy{6, 18, 3, 6, 0, 7, 0, {}};
  MakeRequest searched = greedy;
  searched.steps = 30000;
  const auto start = MakeBudgetWheel(greedy, 5);
  const auto better = MakeBudgetWheel(searched, 5);
  ASSERT_TRUE(start.wheel && better.wheel) << start.error << better.error;
  EXPECT_GT(better.winning, start.winning);
  EXPECT_EQ(wheels::BudgetShareText(better, 6).rfind("covers ", 0), 0u);
}

TEST(MakeBudgetWheel, TellsWhatTheGamesHoldWhenTheBudgetIsLargeOrTiny) {
  // Enough games: every draw wins, and the wheel states at least the guarantee asked for.
  const auto ample = MakeBudgetWheel({6, 12, 3, 5, 0, 1, 20000, {}}, 40);
  ASSERT_TRUE(ample.wheel) << ample.error;
  EXPECT_EQ(ample.winning, ample.draws);
  EXPECT_LE(ample.wheel->GameCount(), 40);
  EXPECT_EQ(ample.guarantee, BudgetGuarantee::kHolds);
  EXPECT_GE(ample.wheel->win_size, 3);
  EXPECT_EQ(wheels::BudgetShareText(ample, 5),
            "covers 100.00 % of the draws with 5 right (792 of 792)");

  // One game of 4 with a power number over 20: three drawn numbers besides the power number
  // can miss it, so no win of 2 holds; the power number alone wins 1 with 1 right, and that is
  // all the BIN file may state.
  const auto weak = MakeBudgetWheel({4, 20, 2, 4, 1, 1, 2000, {}}, 1);
  ASSERT_TRUE(weak.wheel) << weak.error;
  EXPECT_EQ(weak.guarantee, BudgetGuarantee::kWeakOnly);
  EXPECT_EQ(weak.wheel->win_size, 1);
  EXPECT_EQ(weak.wheel->right_size, 1);
  EXPECT_EQ(weak.winning, wheels_test::WinningByHand(*weak.wheel, 2, 4));

  // One game of 5 over 30 numbers misses draws of 5 entirely: nothing true to state.
  const auto none = MakeBudgetWheel({5, 30, 3, 5, 0, 1, 100, {}}, 1);
  EXPECT_EQ(none.guarantee, BudgetGuarantee::kNone);
  ASSERT_TRUE(none.wheel) << none.error;
  EXPECT_EQ(none.winning, wheels_test::WinningByHand(*none.wheel, 3, 5));

  EXPECT_EQ(MakeBudgetWheel({6, 49, 3, 6, 0, 1, 100, {}}, 0).error,
            "0 games: a wheel of 6 numbers a game holds 1..10920");
}

TEST(CoverMost, AsksToStopSoonerTheMoreWorkAStepIs) {
  // A stop asked for at the first look. A game of 6 among 30 covers 44,765 draws of 6 right:
  // the greedy start looks before its first game and stops with none. One of 6 among 16 covers
  // 1,056 draws of 5, cheap to choose: the start is whole, and the annealing, whose move weighs
  // 360 draws, looks only now and then, within 256 steps.
  struct Case {
    wheels::CoverProblem problem;
    int budget;
    size_t blocks;
    uint64_t fewest_steps;
    uint64_t most_steps;
  } cases[] = {{{30, 6, 3, 6}, 10, 0, 0, 0}, {{16, 6, 3, 5}, 3, 3, 16, 255}};
  for (const Case& c : cases) {
    wheels::ShapedSearchSettings settings;
    settings.steps = 1'000'000;
    settings.should_stop = [] { return true; };
    const auto found = wheels::CoverMost(c.problem, c.budget, settings);
    EXPECT_TRUE(found.stopped_early) << c.problem.points;
    EXPECT_GE(found.steps_used, c.fewest_steps) << c.problem.points;
    EXPECT_LE(found.steps_used, c.most_steps) << c.problem.points;
    EXPECT_EQ(found.blocks.size(), c.blocks) << c.problem.points;
  }
}

}  // namespace

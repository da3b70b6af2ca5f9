/*
 * Tests RepairWheel, which adds games to a wheel until CheckGuarantee holds again, or refuses the
 * wheel with an error. Whole wheels come from MakeWheel or the test fixtures, and games are
 * removed to break their guarantee. Each result is then checked against the broken wheel: its own
 * games stay first and unchanged, the reported misses and added count match, and the guarantee
 * holds afterwards. A wheel that already holds comes back as it was, while one too wide or with
 * unsorted games gets an error.
 */
#include "wheels/make/wheel_repair.h"

#include <gtest/gtest.h>

#include "wheels/core/guarantee_check.h"
#include "wheels/core/wheel_fixtures.h"
#include "wheels/make/wheel_maker.h"

namespace {

using wheels::RepairWheel;
using wheels::Wheel;
using wheels_test::MakeTestWheel;

// Positions are one flat array with pick_size entries per game, and game is zero-based; for the
// Fano wheel, game 3 erases entries 9 to 11, which is {2, 4, 6}.
Wheel WithoutGame(Wheel wheel, int game) {
  const auto at = wheel.positions.begin() + game * wheel.pick_size;
  wheel.positions.erase(at, at + wheel.pick_size);
  return wheel;
}

// Only the step budget is set; every other search setting keeps its default.
wheels::ShapedSearchSettings Steps(uint64_t steps) {
  wheels::ShapedSearchSettings settings;
  settings.steps = steps;
  return settings;
}

TEST(RepairWheel, ACoveringLessOneGameGetsOneGameBackAndHoldsAgain) {
  const auto lotto = wheels::MakeWheel({6, 16, 3, 5, 0, 2, 20000, {}});
  ASSERT_TRUE(lotto.wheel) << lotto.error;
  const auto covering = wheels::MakeWheel({5, 11, 3, 3, 0, 4, 20000, {}});
  ASSERT_TRUE(covering.wheel) << covering.error;
  const auto power = wheels::MakeWheel({6, 13, 4, 5, 1, 3, 20000, {}});
  ASSERT_TRUE(power.wheel) << power.error;
  const Wheel fano = MakeTestWheel(
      3, 7, 2, 2, 0, {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}});
  // Each pair is a whole wheel and the zero-based index of the game removed from it.
  const std::pair<Wheel, int> cases[] = {
      {fano, 3}, {*lotto.wheel, 0}, {*covering.wheel, 5}, {*power.wheel, 2}};
  for (const auto& [whole, taken] : cases) {
    const Wheel broken = WithoutGame(whole, taken);
    SCOPED_TRACE(wheels::DescribeWheel(broken));
    ASSERT_FALSE(wheels::CheckGuarantee(broken).holds());
    const auto repaired = RepairWheel(broken, Steps(200000));
    ASSERT_TRUE(repaired.wheel) << repaired.error;
    EXPECT_FALSE(repaired.already_holds);
    // missed reports how many draws the broken wheel missed before repair.
    EXPECT_EQ(repaired.missed, wheels::CheckGuarantee(broken).misses);
    // One removed game is mended by exactly one added game, so the search must not settle for two.
    EXPECT_EQ(repaired.added, 1);
    const Wheel& mended = *repaired.wheel;
    EXPECT_EQ(mended.GameCount(), whole.GameCount());
    // Comparing over the broken wheel's range shows that the added games come after the wheel's
    // own games.
    EXPECT_TRUE(
        std::equal(broken.positions.begin(), broken.positions.end(), mended.positions.begin()))
        << "the wheel's own games come first, as they were";
    EXPECT_TRUE(wheels::CheckGuarantee(mended).holds());
  }
}

TEST(RepairWheel, AddsGamesForManyMissedDrawsAndTellsTheCount) {
  // Two games of a 6/16 win 3 with 5 right wheel miss many draws; a handful of games mend them.
  const auto lotto = wheels::MakeWheel({6, 16, 3, 5, 0, 2, 20000, {}});
  ASSERT_TRUE(lotto.wheel) << lotto.error;
  Wheel broken = *lotto.wheel;
  // With pick size 6, keeping 12 positions keeps the first two games.
  broken.positions.resize(2 * 6);
  const auto repaired = RepairWheel(broken, Steps(100000));
  ASSERT_TRUE(repaired.wheel) << repaired.error;
  EXPECT_GT(repaired.added, 1);
  // The repair should need no more games than the whole wheel had.
  EXPECT_LE(repaired.added, lotto.wheel->GameCount());
  EXPECT_EQ(repaired.wheel->GameCount(), 2 + repaired.added);
  EXPECT_TRUE(wheels::CheckGuarantee(*repaired.wheel).holds());
}

TEST(RepairWheel, LeavesAWheelThatHoldsAloneAndRefusesWhatItCannotMend) {
  const Wheel holds = wheels_test::ThreeGamesOfTen();
  const auto left = RepairWheel(holds, Steps(1000));
  EXPECT_TRUE(left.already_holds);
  ASSERT_TRUE(left.wheel);
  EXPECT_EQ(left.wheel->positions, holds.positions);
  EXPECT_EQ(left.added, 0);

  // 70 numbers are more than the search handles.
  const auto wide =
      RepairWheel(MakeTestWheel(3, 70, 2, 2, 0, {{1, 2, 3}, {4, 5, 70}}), Steps(1000));
  EXPECT_FALSE(wide.wheel);
  // An rfind at index 0 passes only when the error begins with the prefix.
  EXPECT_EQ(wide.error.rfind("too large to mend: ", 0), 0u) << wide.error;
  // A wheel with games out of order is not a wheel to mend.
  const auto unsorted = RepairWheel(MakeTestWheel(3, 7, 2, 2, 0, {{3, 2, 1}}), Steps(1000));
  EXPECT_FALSE(unsorted.wheel);
  // Games are counted from 1 in the error text.
  EXPECT_EQ(unsorted.error, "game 1: positions are not in ascending order");
}

}  // namespace

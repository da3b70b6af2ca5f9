#include "wheels/core/prize_analysis.h"

#include <gtest/gtest.h>

#include "wheel_fixtures.h"

namespace {

using wheels::AnalyzeWheel;
using wheels::PrizeCounts;
using wheels_test::MakeTestWheel;

struct HandWorked {
  const char* name;
  wheels::Wheel wheel;
  wheellib::PrizeCounts counts;
};

// Each table is: fewest games with h hits (rows r = k..k-3, h = r down to k-3), the most games
// without a jackpot (h = k-1, k-2, k-3), the most games (same order as the fewest).
TEST(AnalyzeWheel, PrizeCountsWorkedOutByHand) {
  const HandWorked cases[] = {
      // Full wheel of 7: a game misses exactly one of the 7 numbers, so with r correct the
      // games missing a drawn number hit r-1 and the others r, whatever is drawn; minimum and
      // maximum agree, and no draw of 6 lacks a jackpot.
      {"full 6 of 7", wheels_test::FullPickSixOfSeven(), {1, 6, 0, 0, 2, 5, 0, 3, 4, 4, 0, 0,
                                                          0, 1, 6, 0, 0, 2, 5, 0, 3, 4, 4}},
      // Games A = 1-6, B = 1-3,7-9, C = 4-8,10 meet pairwise in 3, 3 and 2. A draw of 6 can
      // hold one game (1 jackpot) but no two games share 5 (so at most one 5-hit game); 1 2 4 5
      // 7 8 hits every game 4 times; three 3-hit games would need the two numbers in only one
      // game (9 and 10) four times over. Every minimum is 0 (e.g. 9 10 and numbers of A only).
      {"three games of 10", wheels_test::ThreeGamesOfTen(), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3,
                                                             2, 1, 1, 3, 2, 1, 2, 3, 1, 2, 2}},
      // Pick 4 with power positions 1 2 over 6: the games are 1 2 with every pair of 3..6. With
      // 4 correct (the power pair and a pair D): one game holds D, four share one of it, one
      // shares none. With 3: three games hold the one drawn, three do not. With 2 every game
      // hits 2. One correct cannot happen: the power numbers are always correct.
      {"full pick 4 with 2 power numbers",
       MakeTestWheel(
           4, 6, 4, 4, 2,
           {{1, 2, 3, 4}, {1, 2, 3, 5}, {1, 2, 3, 6}, {1, 2, 4, 5}, {1, 2, 4, 6}, {1, 2, 5, 6}}),
       {1, 4, 1, 0, 3, 3, 0, 6, 0, 0, 0, 0, 0, 1, 4, 1, 0, 3, 3, 0, 6, 0, 0}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(wheels::ValidateWheel(c.wheel), "") << c.name;
    const auto analysis = AnalyzeWheel(c.wheel);
    EXPECT_EQ(analysis.counts, c.counts) << c.name;
    EXPECT_TRUE(analysis.guarantee_holds) << c.name;
  }
}

TEST(AnalyzeWheel, GuaranteeFailureNamesADrawNoGameWins) {
  struct Case {
    const char* name;
    wheels::Wheel wheel;
    std::vector<int> counterexample;
  } cases[] = {
      // Without game C, a draw fails when it holds at most 3 of A and of B. Draws starting
      // 1 2 or 1 3 cannot (only 10 lies outside both), 1 4 5 6 gives A four, and 1 4 5 7 8 9
      // gives B four: the first failing draw is 1 4 5 7 8 10.
      {"one game of three removed",
       MakeTestWheel(6, 10, 4, 6, 0, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}}),
       {1, 4, 5, 7, 8, 10}},
      {"power positions count as correct", MakeTestWheel(4, 7, 3, 3, 1, {{1, 2, 3, 4}}), {1, 2, 5}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(wheels::ValidateWheel(c.wheel), "") << c.name;
    const auto analysis = AnalyzeWheel(c.wheel);
    EXPECT_FALSE(analysis.guarantee_holds) << c.name;
    EXPECT_EQ(analysis.counterexample, c.counterexample) << c.name;
  }
}

}  // namespace

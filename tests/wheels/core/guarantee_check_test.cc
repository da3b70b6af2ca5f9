#include "wheels/core/guarantee_check.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "wheel_fixtures.h"
#include "wheels/core/prize_analysis.h"
#include "wheels/make/wheel_maker.h"

namespace {

using wheels::CheckGuarantee;
using wheels::Wheel;
using wheels_test::MakeTestWheel;

// The Fano plane: every pair of 1..7 in exactly one game.
Wheel Fano() {
  return MakeTestWheel(
      3, 7, 2, 2, 0, {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}});
}

Wheel WithoutGame(Wheel wheel, int game) {
  const auto at = wheel.positions.begin() + game * wheel.pick_size;
  wheel.positions.erase(at, at + wheel.pick_size);
  return wheel;
}

// The draws no game wins, found the plain way: every m-set of positions that holds the power
// positions, against every game.
std::vector<std::vector<int>> MissesByHand(const Wheel& wheel) {
  std::vector<std::vector<int>> misses;
  wheels_test::ForEachDrawByHand(wheel, wheel.right_size, [&](const std::vector<int>& draw) {
    if (wheels_test::BestHitByHand(wheel, draw) < wheel.win_size) misses.push_back(draw);
  });
  return misses;
}

TEST(CheckGuarantee, ACoveringLessOneGameMissesExactlyWhatThatGameAloneCovered) {
  const Wheel fano = Fano();
  EXPECT_TRUE(CheckGuarantee(fano).holds());
  EXPECT_EQ(CheckGuarantee(fano).draws, 21u);
  for (int game = 0; game < 7; ++game) {
    const auto check = CheckGuarantee(WithoutGame(fano, game));
    const auto* g = &fano.positions[game * 3];
    EXPECT_EQ(check.misses, 3u);
    EXPECT_EQ(check.first_misses,
              (std::vector<std::vector<int>>{{g[0], g[1]}, {g[0], g[2]}, {g[1], g[2]}}));
    EXPECT_EQ(wheels::DescribeGuaranteeCheck(fano, check), "misses 3 of 21 draws with 2 right");
  }
}

TEST(CheckGuarantee, CountsAndListsTheMissesOfLottoDesignsAsThePlainCountDoes) {
  const auto made = wheels::MakeWheel({6, 16, 3, 5, 0, 2, 20000, {}});
  ASSERT_TRUE(made.wheel) << made.error;
  const auto power = wheels::MakeWheel({6, 13, 4, 5, 1, 3, 20000, {}});
  ASSERT_TRUE(power.wheel) << power.error;
  const Wheel cases[] = {
      *made.wheel,
      WithoutGame(*made.wheel, 0),
      WithoutGame(WithoutGame(WithoutGame(*made.wheel, 5), 3), 1),
      *power.wheel,
      WithoutGame(*power.wheel, 2),
      wheels_test::ThreeGamesOfTen(),
      // Two games meeting in 3 miss many draws of 6 with win 4, the first 1 4 5 7 8 10.
      MakeTestWheel(6, 10, 4, 6, 0, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}}),
      // Win 1 with 1 right: every position must be in some game.
      MakeTestWheel(4, 9, 1, 1, 0, {{1, 2, 3, 4}, {5, 6, 7, 8}}),
  };
  size_t failing = 0;
  for (const Wheel& wheel : cases) {
    ASSERT_EQ(wheels::ValidateWheel(wheel), "");
    const auto by_hand = MissesByHand(wheel);
    const auto check = CheckGuarantee(wheel);
    SCOPED_TRACE(wheels::DescribeWheel(wheel));
    EXPECT_EQ(check.misses, by_hand.size());
    const size_t listed = std::min<size_t>(by_hand.size(), wheels::kListedMisses);
    EXPECT_EQ(check.first_misses,
              std::vector<std::vector<int>>(by_hand.begin(), by_hand.begin() + listed));
    // The prize analysis walks every draw its own way and must agree.
    const auto analysis = wheels::AnalyzeWheel(wheel);
    EXPECT_EQ(analysis.guarantee_holds, check.holds());
    if (!check.holds()) {
      EXPECT_EQ(analysis.counterexample, check.first_misses.front());
      ++failing;
    }
  }
  // Every wheel with games taken away fails, as does the one that leaves out position 9.
  EXPECT_EQ(failing, 5u);
}

TEST(CheckGuarantee, RefusesAWalkTooLongToFinish) {
  const Wheel big = MakeTestWheel(10, 130, 4, 10, 0, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
  const auto check = CheckGuarantee(big);
  EXPECT_TRUE(check.too_large);
  EXPECT_FALSE(check.holds());
}

TEST(WithThousands, GroupsDigitsByThree) {
  const std::pair<uint64_t, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {13983816, "13,983,816"}, {100000, "100,000"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(wheels::WithThousands(value), text);
}

}  // namespace

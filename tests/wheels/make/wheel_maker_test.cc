/*
 * Checks wheels made by MakeWheel against brute force. Every draw must meet the guarantee, and the
 * prize counts rebuilt by plain loops over every draw and game must equal AnalyzeWheel's. Further
 * tests cover repeat runs giving the same wheel, the full wheel, and requests refused with a
 * message.
 */
#include "wheels/make/wheel_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "wheels/core/prize_analysis.h"

namespace {

using wheels::MakeRequest;
using wheels::Wheel;

// Splits the flat positions into games of pick_size each.
std::vector<std::vector<int>> GamesOf(const Wheel& wheel) {
  std::vector<std::vector<int>> games;
  for (int g = 0; g < wheel.GameCount(); ++g) {
    games.emplace_back(wheel.positions.begin() + g * wheel.pick_size,
                       wheel.positions.begin() + (g + 1) * wheel.pick_size);
  }
  return games;
}

// Calls visit(drawn) for every draw of `size` positions from first..last (ascending), the
// power positions 1..power always added in front.
void ForEachDraw(int power, int first, int last, int size,
                 const std::function<void(const std::vector<int>&)>& visit) {
  // The power positions lead every draw; the free ones are then added in ascending order by
  // recursion.
  std::vector<int> drawn;
  for (int p = 1; p <= power; ++p) drawn.push_back(p);
  std::function<void(int, int)> extend = [&](int from, int left) {
    if (left == 0) {
      visit(drawn);
      return;
    }
    for (int x = from; x <= last; ++x) {
      drawn.push_back(x);
      extend(x + 1, left - 1);
      drawn.pop_back();
    }
  };
  extend(first, size);
}

// Counts the numbers common to game and draw, one per equal pair.
int Hits(const std::vector<int>& game, const std::vector<int>& drawn) {
  int hits = 0;
  for (int a : game) {
    for (int b : drawn) hits += a == b;
  }
  return hits;
}

// The guarantee and the prize counts by plain loops over every draw and every game.
void ExpectGuaranteeAndCountsByBruteForce(const Wheel& wheel, const std::string& name) {
  const int k = wheel.pick_size;
  const int p = wheel.power_numbers;
  const auto games = GamesOf(wheel);
  for (const auto& game : games) {
    for (int i = 0; i < k; ++i) {
      if (i < p) {
        ASSERT_EQ(game[i], i + 1) << name;
      }
      // The free positions must ascend, and every position must stay within numbers used.
      if (i > p) {
        ASSERT_LT(game[i - 1], game[i]) << name;
      }
      ASSERT_LE(game[i], wheel.numbers_used) << name;
    }
  }
  int failing_draws = 0;
  // Each draw of right_size positions, power positions included, must meet some game in at least
  // win_size numbers.
  ForEachDraw(p, p + 1, wheel.numbers_used, wheel.right_size - p, [&](const auto& drawn) {
    int best = 0;
    for (const auto& game : games) best = std::max(best, Hits(game, drawn));
    failing_draws += best < wheel.win_size;
  });
  EXPECT_EQ(failing_draws, 0) << name;

  wheels::PrizeCounts expected{};
  // Row r draws k - row numbers; rows with fewer than p are skipped, since every draw holds the p
  // power positions. For each column c, fewest and most track the count of games with exactly r -
  // c hits. They land at MinimumEntry(row, c) and 13 entries later.
  for (int row = 0; row < 4; ++row) {
    const int r = k - row;
    if (r < p) continue;
    std::vector<int> fewest(4, 1 << 30), most(4, 0);
    ForEachDraw(p, p + 1, wheel.numbers_used, r - p, [&](const auto& drawn) {
      std::vector<int> with_hits(k + 1, 0);
      for (const auto& game : games) ++with_hits[Hits(game, drawn)];
      for (int column = 0; column <= 3 - row; ++column) {
        fewest[column] = std::min(fewest[column], with_hits[r - column]);
        most[column] = std::max(most[column], with_hits[r - column]);
      }
      // Entries 10..12 are the largest numbers of games with k-1, k-2 and k-3 hits, over full
      // draws that no game matches fully.
      if (row == 0 && with_hits[k] == 0) {
        for (int i = 0; i < 3; ++i) {
          expected[10 + i] = std::max<int>(expected[10 + i], with_hits[k - 1 - i]);
        }
      }
    });
    for (int column = 0; column <= 3 - row; ++column) {
      expected[wheels::MinimumEntry(row, column)] = static_cast<uint16_t>(fewest[column]);
      expected[13 + wheels::MinimumEntry(row, column)] = static_cast<uint16_t>(most[column]);
    }
  }
  EXPECT_EQ(wheels::AnalyzeWheel(wheel).counts, expected) << name;
}

struct MadeCase {
  MakeRequest request;
  // The search may do better than this bound, never worse.
  int at_most_games;  // the known best size, or near it
};

TEST(MakeWheel, MadeWheelsKeepTheirGuaranteeAndCounts) {
  // Sizes are what these seeds and budgets reach; where that is the proven least size, so say.
  const MadeCase cases[] = {
      {{6, 10, 3, 3, 0, 1, 20000, {}}, 10},  // C(10,6,3) = 10
      {{6, 12, 3, 4, 0, 2, 20000, {}}, 6},
      {{6, 14, 3, 6, 0, 3, 20000, {}}, 4},
      {{5, 11, 4, 5, 0, 4, 40000, {}}, 24},
      {{4, 12, 3, 3, 0, 5, 100000, {}}, 57},   // the Schoenheim bound, so C(12,4,3) = 57
      {{6, 12, 4, 4, 0, 1, 2000000, {}}, 41},  // the best known C(12,6,4)
      {{7, 12, 5, 5, 1, 6, 20000, {}}, 33},    // C(11,6,4) = 32 for the other positions
      {{6, 13, 4, 6, 2, 7, 20000, {}}, 3},
  };
  for (const auto& c : cases) {
    const auto& r = c.request;
    const std::string name = std::to_string(r.pick_size) + "/" + std::to_string(r.numbers_used) +
                             " win " + std::to_string(r.win_size) + " with " +
                             std::to_string(r.right_size) + " power " +
                             std::to_string(r.power_numbers);
    const auto made = wheels::MakeWheel(r);
    ASSERT_TRUE(made.wheel) << name << ": " << made.error;
    EXPECT_LE(made.wheel->GameCount(), c.at_most_games) << name;
    ExpectGuaranteeAndCountsByBruteForce(*made.wheel, name);
  }
}

TEST(MakeWheel, SameSeedAndBudgetGiveTheSameWheel) {
  // The same seed and steps must give identical positions and the same steps used.
  const MakeRequest request{6, 16, 4, 4, 0, 42, 30000, {}};
  const auto first = wheels::MakeWheel(request);
  const auto second = wheels::MakeWheel(request);
  ASSERT_TRUE(first.wheel && second.wheel);
  EXPECT_EQ(first.wheel->positions, second.wheel->positions);
  EXPECT_EQ(first.steps_used, second.steps_used);
}

TEST(MakeWheel, FullWheelHoldsEveryCombinationOnce) {
  // Win 5 with 5 right on pick 5 with power 1 needs every 4 of the 7 free positions: C(7,4) = 35
  // games, from 1 2 3 4 5 to 1 5 6 7 8.
  const auto made = wheels::MakeWheel({5, 8, 5, 5, 1, 1, 0, {}});
  ASSERT_TRUE(made.wheel) << made.error;
  EXPECT_EQ(GamesOf(*made.wheel).front(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(GamesOf(*made.wheel).back(), (std::vector<int>{1, 5, 6, 7, 8}));
  EXPECT_EQ(made.wheel->GameCount(), 35);  // 4 of the 7 other positions
  ExpectGuaranteeAndCountsByBruteForce(*made.wheel, "full 5/8 power 1");
}

// Each request must fail with its message part. The cases are pick 2; 5 numbers used for pick 6;
// win above right; win 1 with power 2; 80 numbers past 1..64; right 8 above pick 6; and a full
// wheel of C(30,6) = 593775 games.
TEST(MakeWheel, RefusesRequestsItCannotMeet) {
  struct Case {
    MakeRequest request;
    const char* part;
  } cases[] = {
      {{2, 10, 2, 2, 0, 1, 10, {}}, "pick size 2"},
      {{6, 5, 3, 3, 0, 1, 10, {}}, "5 numbers used"},
      {{6, 20, 4, 3, 0, 1, 10, {}}, "right size must"},
      {{6, 20, 1, 3, 2, 1, 10, {}}, "power numbers alone"},
      {{6, 80, 3, 3, 0, 1, 10, {}}, "1..64 numbers"},
      {{6, 60, 3, 8, 0, 1, 10, {}}, "more than the search can keep"},
      {{6, 30, 6, 6, 0, 1, 10, {}}, "full wheel would have 593775 games"},
  };
  for (const auto& c : cases) {
    const auto made = wheels::MakeWheel(c.request);
    EXPECT_FALSE(made.wheel) << c.part;
    EXPECT_NE(made.error.find(c.part), std::string::npos) << made.error;
  }
}

}  // namespace

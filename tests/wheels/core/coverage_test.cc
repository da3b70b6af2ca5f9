/*
 * Checks MeasureCoverage against plain game-by-game counts from the fixtures and checks the report
 * text built from a Coverage. For each count of right numbers, the first test compares the draw
 * total and the winning counts per prize on wheels from the maker and on hand-written wheels.
 * Other tests check that an oversized walk is refused, the percentage table, the guarantee lines,
 * the choice of strongest guarantee and the rounding of shares.
 */
#include "wheels/core/coverage.h"

#include <gtest/gtest.h>

#include "wheel_fixtures.h"
#include "wheellib/combinations.h"
#include "wheels/core/coverage_report.h"
#include "wheels/make/wheel_maker.h"

namespace {

using wheels::Coverage;
using wheels::MeasureCoverage;
using wheels::Wheel;
using wheels_test::MakeTestWheel;
using wheels_test::WinningByHand;

TEST(MeasureCoverage, CountsTheWinningDrawsOfEveryRightAndWinAsThePlainCountDoes) {
  const auto made = wheels::MakeWheel({6, 14, 3, 4, 0, 5, 5000, {}});
  ASSERT_TRUE(made.wheel) << made.error;
  const auto power = wheels::MakeWheel({5, 12, 3, 4, 1, 3, 5000, {}});
  ASSERT_TRUE(power.wheel) << power.error;
  const Wheel cases[] = {
      *made.wheel,
      *power.wheel,
      wheels_test::ThreeGamesOfTen(),
      wheels_test::FullPickSixOfSeven(),
      MakeTestWheel(4, 9, 1, 1, 0, {{1, 2, 3, 4}, {5, 6, 7, 8}}),
      MakeTestWheel(5, 11, 3, 5, 2, {{1, 2, 3, 4, 5}, {1, 2, 6, 7, 8}, {1, 2, 3, 9, 11}}),
  };
  for (const Wheel& wheel : cases) {
    SCOPED_TRACE(wheels::DescribeWheel(wheel));
    const Coverage coverage = MeasureCoverage(wheel);
    ASSERT_FALSE(coverage.too_large);
    const int p = wheel.power_numbers;
    // Rows start at p because power positions are always right, so only the other right - p
    // positions vary among the stored numbers.
    for (int right = p; right <= wheel.pick_size; ++right) {
      EXPECT_EQ(coverage.draws[right], wheellib::Binomial(wheel.StoredNumbersUsed(), right - p))
          << right;
      for (int win = 0; win <= right; ++win) {
        // WinningByHand counts the draws whose best single game holds at least `win` of them, the
        // same meaning as winning[right][win].
        EXPECT_EQ(coverage.winning[right][win], WinningByHand(wheel, win, right))
            << "win " << win << " with " << right << " right";
      }
    }
  }
}

TEST(MeasureCoverage, RefusesAWalkTooLongToFinish) {
  // One game of 7 over 100 numbers means C(100,7), about 16 billion draws, which MeasureCoverage
  // flags as too_large.
  EXPECT_TRUE(MeasureCoverage(MakeTestWheel(7, 100, 7, 7, 0, {{1, 2, 3, 4, 5, 6, 7}})).too_large);
}

TEST(CoverageReport, TablesTheSharesOfASmallWheel) {
  // Two games meeting in three positions: 126 draws of 5 of the 10 numbers.
  const Wheel wheel = MakeTestWheel(5, 10, 3, 5, 0, {{1, 2, 3, 4, 5}, {1, 2, 3, 6, 7}});
  const Coverage coverage = MeasureCoverage(wheel);
  // Worked rows: the games hold 1..7, so 7 of 10 single numbers win 1 (70.00); with 2 right only
  // the 3 pairs from 8, 9 and 10 miss, so 42 of 45 win (93.33).
  EXPECT_EQ(wheels::CoverageTable(coverage),
            (std::vector<std::string>{"share of the draws with M right that win W or more, in %:",
                                      "M right     W=1     W=2     W=3     W=4     W=5",
                                      "      1   70.00", "      2   93.33   37.77",
                                      "      3   99.16   71.66   15.83",
                                      "      4  100.00   90.95   43.33    4.76",
                                      "      5  100.00   98.41   71.42   19.04    0.79"}));
  EXPECT_EQ(wheels::GuaranteeLines(coverage),
            (std::vector<std::string>{"Win 2: not guaranteed (98.41 % of the draws with 5 right)",
                                      "Win 3: not guaranteed (71.42 % of the draws with 5 right)",
                                      "Win 4: not guaranteed (19.04 % of the draws with 5 right)",
                                      "Win 5: not guaranteed (0.79 % of the draws with 5 right)"}));
  // No win of 2 or more reaches 100 % in any row, so nothing is returned; win 1 first holds with 4
  // right, since 8, 9 and 10 cannot fill a draw of 4.
  EXPECT_FALSE(wheels::StrongestGuarantee(coverage, 2));
  const auto weakest = wheels::StrongestGuarantee(coverage, 1);
  ASSERT_TRUE(weakest);
  EXPECT_EQ(weakest->win, 1);
  EXPECT_EQ(weakest->right, 4);
}

TEST(CoverageReport, TheStrongestGuaranteeIsTheLargestWinThatHoldsWithItsSmallestRight) {
  // Win 2 holds with 3 right, win 3 with 5 and win 4 with 6 (checked draw by draw in Python).
  const Coverage coverage = MeasureCoverage(wheels_test::ThreeGamesOfTen());
  const auto strongest = wheels::StrongestGuarantee(coverage, 2);
  ASSERT_TRUE(strongest);
  EXPECT_EQ(strongest->win, 4);
  EXPECT_EQ(strongest->right, 6);
  const auto lines = wheels::GuaranteeLines(coverage);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Win 2 with 3 Right: guaranteed");
  EXPECT_EQ(lines[1], "Win 3 with 5 Right: guaranteed");
  EXPECT_EQ(lines[2], "Win 4 with 6 Right: guaranteed");
  // Only the prefix is checked here because the share in this line is not fixed by the test.
  EXPECT_EQ(lines[3].rfind("Win 5: not guaranteed (", 0), 0u);
}

TEST(FormatShare, RoundsDownSoThatOnlyEveryDrawShowsAHundred) {
  // Shares are truncated rather than rounded: one draw short of all gives 99.99, and 2 of 3 gives
  // 66.66.
  const std::tuple<uint64_t, uint64_t, const char*> cases[] = {{13983815, 13983816, "99.99"},
                                                               {13983816, 13983816, "100.00"},
                                                               {0, 7, "0.00"},
                                                               {13402118, 13983816, "95.84"},
                                                               {1, 3, "33.33"},
                                                               {2, 3, "66.66"}};
  for (const auto& [part, whole, text] : cases) EXPECT_EQ(wheels::FormatShare(part, whole), text);
}

}  // namespace
